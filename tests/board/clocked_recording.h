// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// A game recorded with no key touched but pause, Enter and Escape, on a clock
// that moves as the test says: `frames` frames of `frameMilliseconds` each,
// frames pauseFrom to pauseTo (if pauseFrom is non-zero) paused and lasting
// `pausedMilliseconds` each, frame `rebindAt` (if non-zero) holding a
// re-binding of the same keys that lasts `rebindMilliseconds`, and Escape in
// the last frame. Recorded in a child process of its
// own, as the game would record it, into `path`; false if it could not be.
struct ClockedGame {
    uint32_t seed = 1234;  // of every game in it
    uint32_t frames = 600;
    uint32_t frameMilliseconds = 41;
    uint32_t pauseFrom = 0;
    uint32_t pauseTo = 0;
    uint32_t pausedMilliseconds = 41;
    uint32_t rebindAt = 0;
    uint32_t rebindMilliseconds = 41;
};
bool recordClockedGame(const ClockedGame& game, const std::string& path);
