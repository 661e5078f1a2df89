// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/additive_feedback_rand.h"

namespace {

// One step of 16807 · word modulo 2^31 − 1 by Schrage's method, on the seed
// as a signed 32-bit word, the way the C library steps it: a seed of 2^31 or
// more starts from a negative word, and the division truncates towards zero.
int32_t nextSeedWord(int32_t word) {
    const int64_t high = word / 127773;
    const int64_t low = word % 127773;
    int64_t next = 16807 * low - 2836 * high;
    if (next < 0) {
        next += 2147483647;
    }
    return static_cast<int32_t>(next);
}

}  // namespace

void AdditiveFeedbackRand::seed(uint32_t seed) {
    if (seed == 0) {
        seed = 1;
    }
    int32_t word = static_cast<int32_t>(seed);
    state[0] = seed;
    for (int index = 1; index < words; ++index) {
        word = nextSeedWord(word);
        state[index] = static_cast<uint32_t>(word);
    }
    sumIndex = lag;
    addendIndex = 0;
    for (int draw = 0; draw < discardedDraws; ++draw) {
        next();
    }
}

int32_t AdditiveFeedbackRand::next() {
    state[sumIndex] += state[addendIndex];
    const uint32_t sum = state[sumIndex];
    sumIndex = (sumIndex + 1) % words;
    addendIndex = (addendIndex + 1) % words;
    return static_cast<int32_t>(sum >> 1);
}
