// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random_draws.h"

#include <cstdlib>

// The desktop deals from its C library, as it always has.
void seedRand(uint32_t seed) {
    std::srand(seed);
}

int drawRand() {
    return std::rand();
}
