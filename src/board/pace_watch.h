// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Frames of play in a row that the pace is judged over: ten seconds of the
// game's 41 ms frames. A single stall of the machine passes; a game played
// slower for longer does not.
constexpr uint32_t paceWindowFrames = 244;
// The longest those frames may take: a quarter beyond their ten seconds.
constexpr uint32_t paceWindowMilliseconds = paceWindowFrames * 41 * 5 / 4;

// Tells a game that ran slower than real time, a game made easier, from the
// clock reading at the end of each frame of a recording. Frames outside play
// (the game paused, or held by a re-binding) take their player's own time
// and are not judged.
class PaceWatch {
  public:
    // Frame `frame` (from 1 on) ended at this clock reading; `judged` false
    // for a frame outside play.
    void frameEnded(uint64_t frame, uint32_t ticks, bool judged);
    // Empty while the game kept pace; otherwise one line saying where it
    // did not.
    const std::string& slowed() const { return verdict; }

  private:
    std::deque<uint32_t> spans;  // the last frames of play, each its milliseconds
    uint64_t spansTotal = 0;
    bool started = false;
    uint32_t lastTicks = 0;
    std::string verdict;
};
