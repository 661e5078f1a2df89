// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "support/score_recorder.h"
#include "support/sound_recorder.h"

// What the game has done, as seen through its score and sound seams.
struct PlayCounts {
    uint64_t rowSweeps = 0;    // sweeps ended
    uint64_t rowsSwept = 0;    // full rows they took
    uint64_t colorGroups = 0;  // same-colour groups cleared, by the scan or along a sweep
    uint64_t clears = 0;       // clears that counted in a chain: sweeps and scanned groups
    uint64_t chains = 0;       // chains of two clears or more before the well came to rest
    int longestChain = 0;      // clears in the longest chain
    uint64_t shatters = 0;     // blocks destroyed, each with its note
};

// What one frame did.
struct FrameEvents {
    int shatters = 0;  // blocks destroyed
    int clears = 0;    // clears that counted in a chain
};

// Counts while it lives; one at a time, since it takes over the score and
// sound observers.
class PlayTally {
  public:
    // Counted up to the last takeFrame.
    const PlayCounts& counts() const { return counted; }
    // What happened since the last call.
    FrameEvents takeFrame();

  private:
    ScoreRecorder scoreCalls;
    SoundRecorder sounds;
    PlayCounts counted;
};
