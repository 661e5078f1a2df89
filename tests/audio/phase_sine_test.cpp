// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mixer's sine against the library's, bit for bit: a spread of phases over
// the whole turn and every phase of the stretches where the sine is hardest to
// round (near 0, π/2, π, 3π/2 and 2π), as well as phases outside the turn.
// Every float of the turn is checked by hand with
//   test_audio --gtest_also_run_disabled_tests --gtest_filter='PhaseSine.DISABLED_*'

#include "audio/phase_sine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "audio/float_bits.h"
#include "audio/synth_constants.h"

namespace {

float librarySine(float phase) {
    return static_cast<float>(std::sin(static_cast<double>(phase)));
}

// Bits of the first float at or above 2π, the end of the turn.
const uint32_t turnEnd = bitsOf(static_cast<float>(twoPi));

// Phases whose sines differ from the library's, both one by one and in a
// batch; at most a few are kept for the failure message.
std::vector<float> mismatches(const std::vector<float>& phases) {
    std::vector<float> sines(phases.size());
    phaseSines(phases.data(), sines.data(), phases.size());
    std::vector<float> wrong;
    for (size_t index = 0; index < phases.size() && wrong.size() < 5; ++index) {
        const uint32_t wanted = bitsOf(librarySine(phases[index]));
        if (bitsOf(sines[index]) != wanted || bitsOf(phaseSine(phases[index])) != wanted) {
            wrong.push_back(phases[index]);
        }
    }
    return wrong;
}

std::vector<float> floatsFrom(uint32_t firstBits, uint32_t count) {
    std::vector<float> phases;
    for (uint32_t offset = 0; offset < count; ++offset) {
        phases.push_back(floatOfBits(firstBits + offset));
    }
    return phases;
}

TEST(PhaseSine, EveryThousandAndNinthFloatOfTheTurn) {
    std::vector<float> phases;
    for (uint32_t bits = 0; bits < turnEnd; bits += 1009) {
        phases.push_back(floatOfBits(bits));
    }
    EXPECT_EQ(mismatches(phases), std::vector<float>{});
}

TEST(PhaseSine, EveryFloatWhereTheSineIsHardestToRound) {
    const uint32_t side = 20000;
    struct Stretch {
        const char* name;
        uint32_t firstBits;
        uint32_t count;
    } const stretches[] = {
        {"tiny phases from +0", 0, side},
        {"tiny phases below 2^-20", bitsOf(0x1p-20f) - side, 2 * side},
        {"around π/2", bitsOf(1.5707964f) - side, 2 * side},
        {"around π", bitsOf(3.1415927f) - side, 2 * side},
        {"around 3π/2", bitsOf(4.712389f) - side, 2 * side},
        {"below 2π and past it", turnEnd - side, 2 * side},
        {"-0 and negative phases", bitsOf(-0.0f), side},
        {"negative phases near -2π", bitsOf(-6.2831855f) - side, 2 * side},
        {"phases of many turns", bitsOf(1e6f), side},
        {"huge phases", bitsOf(3e38f), side},
    };
    for (const Stretch& stretch : stretches) {
        EXPECT_EQ(mismatches(floatsFrom(stretch.firstBits, stretch.count)), std::vector<float>{})
            << stretch.name;
    }
}

TEST(PhaseSine, InfinitiesAndNaNsAreTheLibrarys) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(mismatches({infinity, -infinity, nan, -nan, floatOfBits(0x7fc12345)}),
              std::vector<float>{});
}

TEST(PhaseSine, BatchesOfAnyLength) {
    for (unsigned long count : {0ul, 1ul, 2ul, 3ul, 5ul, 255ul, 256ul, 257ul}) {
        std::vector<float> phases;
        for (unsigned long index = 0; index < count; ++index) {
            phases.push_back(0.0247f * static_cast<float>(index));
        }
        EXPECT_EQ(mismatches(phases), std::vector<float>{}) << count;
    }
}

// Run by hand: about a billion floats, some twenty seconds on two cores.
TEST(PhaseSine, DISABLED_EveryFloatOfTheTurn) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const uint32_t batch = 1 << 16;
    std::vector<uint64_t> wrong(threads, 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&, worker] {
            std::vector<float> phases(batch);
            std::vector<float> sines(batch);
            for (uint32_t first = worker * batch; first < turnEnd; first += threads * batch) {
                const uint32_t count = std::min(batch, turnEnd - first);
                for (uint32_t index = 0; index < count; ++index) {
                    phases[index] = floatOfBits(first + index);
                }
                phaseSines(phases.data(), sines.data(), count);
                for (uint32_t index = 0; index < count; ++index) {
                    wrong[worker] += bitsOf(sines[index]) != bitsOf(librarySine(phases[index]));
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    uint64_t total = 0;
    for (uint64_t count : wrong) {
        total += count;
    }
    std::printf("%u floats in [+0, 2π) on %u threads in %.1f s: %llu differ\n", turnEnd, threads,
                took.count(), static_cast<unsigned long long>(total));
    EXPECT_EQ(total, 0u);
}

}  // namespace
