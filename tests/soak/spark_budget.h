// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <deque>
#include <string>

// How many sparks may be alive after a frame, from the rules. A shattered
// block throws at most 29 sparks and a hard drop's landing 4 × 30; a spark is
// animated once in every drawn frame from the one it was thrown in, and its
// 101st animation deletes it at the latest. So the sparks alive after a frame
// were all thrown since the 101st-last drawn frame, and there can be no more
// of them than those frames could have thrown.
class SparkBudget {
  public:
    // After each frame: the blocks it shattered, whether a hard drop could
    // have landed in it, and whether it was drawn (a lost game's last frame
    // is not, so its sparks and those before it fly a frame longer).
    void frameDone(int shatters, bool hardDropPossible, bool drawn);
    // The bound for the sparks alive now.
    int64_t allowed() const { return sum; }
    // What is wrong with the live sparks: more than allowed, or one whose
    // life lies outside 0 to 100. Empty when all is well.
    std::string fault() const;

  private:
    struct Frame {
        int64_t sparks;
        bool drawn;
    };
    std::deque<Frame> window;
    int64_t sum = 0;
    int drawnFrames = 0;
};
