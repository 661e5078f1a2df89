// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/reference_frames.h"

// A recording replayed at its pace with --scale N, its whole window looked
// at as it plays. Every look that shows the game is read as N × N squares:
// each must be of one value, and the frame they make is held against the
// recording's frames in order.
struct ScaledReplay {
    ScaledReplay(const ReferenceFrames& reference, int scale)
        : scale(scale), frames(reference, false), valueOfColor(1 << 16) {}

    int scale;
    FramesInOrder frames;
    std::optional<int> status;
    std::string output;
    XServer::Area window;      // as the first look that showed the game found it
    std::string brokenSquare;  // in the first look with one, for the failure message
    // The value on the screen of each 5-6-5 colour of the frame, as the
    // looks found it, and the first colour found with two values.
    std::vector<std::optional<uint32_t>> valueOfColor;
    std::string colorWithTwoValues;
};

ScaledReplay watchScaledReplay(XServer& x, const GameProcess::Environment& environment,
                               const std::string& workDir, const std::string& recording,
                               const ReferenceFrames& reference, int scale);

// The 5-6-5 colours two replays both showed, and the first that the screen
// held with other values in one than in the other (empty if none).
struct SharedColors {
    int count = 0;
    int onlyInScaled = 0;
    std::string firstDifference;
};
SharedColors compareColors(const ScaledReplay& plain, const ScaledReplay& scaled);
