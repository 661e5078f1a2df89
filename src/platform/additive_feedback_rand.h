// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

// The sequence the desktop's C library (GNU libc) deals from rand() after
// srand(seed), worked out from its algorithm, for a build whose own C library
// deals another: with it that build deals the desktop's pieces, sparks and
// music from the same seed, so a recording plays the same game in both.
//
// An additive feedback generator over 31 words: the words are seeded by
// multiplying by 16807 modulo 2^31 − 1, each new word is the sum, modulo 2^32,
// of the words 31 and 3 places back, the first 310 sums are thrown away, and
// each draw is a sum without its lowest bit. One owner's thread only.
class AdditiveFeedbackRand {
  public:
    // Seeded with 1, as the C library is before the first srand().
    AdditiveFeedbackRand() { seed(1); }

    // Starts the sequence srand(seed) starts, whatever was drawn before;
    // 0 starts the same one as 1.
    void seed(uint32_t seed);
    // The next draw, 0 to 2^31 − 1, as rand() gives it.
    int32_t next();

  private:
    static constexpr int words = 31;
    static constexpr int lag = 3;
    static constexpr int discardedDraws = 310;

    std::array<uint32_t, words> state{};
    // The word that takes the next sum (the one written 31 sums before),
    // and the word added to it, lag places behind it round the ring.
    int sumIndex = lag;
    int addendIndex = 0;
};
