// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The soak player's own dice. The game deals its pieces, sparks and music from
// drawRand(); the player never draws from it, so a seed replays the same game.
class DriverRandom {
  public:
    explicit DriverRandom(uint64_t seed) : state(seed) {}

    // splitmix64: every seed, 0 included, gives a full-period sequence.
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 to bound − 1.
    int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }
    // low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True with the given probability.
    bool chance(double probability) {
        return static_cast<double>(next() >> 11) * 0x1.0p-53 < probability;
    }

  private:
    uint64_t state;
};
