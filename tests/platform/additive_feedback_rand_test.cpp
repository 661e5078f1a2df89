// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/additive_feedback_rand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>

// Held against this machine's own C library: the sequence a desktop game
// deals is the one the browser's build must deal.
namespace {

// The index of the first of `draws` draws where the generator leaves the C
// library's sequence from the same seed, or −1 where it never does.
long firstDeparture(AdditiveFeedbackRand& generator, uint32_t seed, long draws) {
    std::srand(seed);
    generator.seed(seed);
    for (long draw = 0; draw < draws; ++draw) {
        if (generator.next() != std::rand()) {
            return draw;
        }
    }
    return -1;
}

TEST(AdditiveFeedbackRandTest, DealsTheCLibrarySequenceFromEverySeedTheGameMeets) {
    // Zero, which acts as one, and seeds the tests use; either side of the
    // sign bit, and the top; clocks in seconds, as a live game seeds: 2023,
    // 2026, past 2038, 2100.
    const uint32_t seeds[] = {0,          1,           2,           77,
                              2024,       0x7fffffff,  0x80000000,  0xfffffffe,
                              0xffffffff, 1700000000u, 1797400000u, 2147483647u + 86400u,
                              4102444800u};
    AdditiveFeedbackRand generator;  // one for all: a new seed leaves nothing of the old
    for (const uint32_t seed : seeds) {
        EXPECT_EQ(firstDeparture(generator, seed, 500000), -1) << "seed " << seed;
    }
}

TEST(AdditiveFeedbackRandTest, DealsTheCLibrarySequenceFromSeedsAcrossTheWholeRange) {
    std::mt19937 dice(24);
    AdditiveFeedbackRand generator;
    for (int run = 0; run < 5000; ++run) {
        const uint32_t seed = static_cast<uint32_t>(dice());
        ASSERT_EQ(firstDeparture(generator, seed, 200), -1) << "seed " << seed;
    }
}

TEST(AdditiveFeedbackRandTest, UnseededDealsWhatSeedOneDeals) {
    AdditiveFeedbackRand unseeded;
    std::srand(1);
    for (int draw = 0; draw < 1000; ++draw) {
        ASSERT_EQ(unseeded.next(), std::rand()) << "draw " << draw;
    }
}

}  // namespace
