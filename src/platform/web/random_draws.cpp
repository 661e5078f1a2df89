// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random_draws.h"

#include "platform/additive_feedback_rand.h"

// The browser's C library deals another sequence from the same seed, so the
// desktop's is worked out here instead.
namespace {

AdditiveFeedbackRand sequence;

}  // namespace

void seedRand(uint32_t seed) {
    sequence.seed(seed);
}

int drawRand() {
    return sequence.next();
}
