// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Every draw of chance in the game: the pieces dealt, the sparks, the glow's
// colour steps and the bass notes, all from the one sequence the seed of each
// game starts. Every build deals the same sequence from the same seed, so a
// recording made in one plays the same game in another: the desktop's is its
// C library's rand(), which a browser's C library does not share.
// Game thread only.

// Starts the sequence anew, as srand(seed) does; by the game at every start,
// and by tests that play a stretch of it.
void seedRand(uint32_t seed);
// The next draw of the sequence, 0 to 2^31 − 1, as rand() gives it.
int drawRand();
