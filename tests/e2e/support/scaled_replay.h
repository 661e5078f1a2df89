// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/reference_frames.h"
#include "e2e/support/scaled_frame.h"

// Runs the game with the arguments, a replay at --fast, in short spells, and
// looks at the screen between them with the game held still: `look` says
// whether it showed a frame of the game and holds it against `frames`. The
// first look that shows one checks the SDL library. Returns once the game
// has ended, with its status and console.
struct WatchedReplay {
    std::optional<int> status;
    std::string output;
};
WatchedReplay watchReplay(const GameProcess::Environment& environment, const std::string& workDir,
                          const std::vector<std::string>& arguments, const FramesInOrder& frames,
                          const std::function<bool()>& look);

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

// A recording replayed with the arguments, the frame looked at where `place`
// puts it: on the whole screen when `fullScreen`, else in a window of the
// place's side. Each look that finds the frame drawn is held against the
// recording's frames as the tests' plain area weighting shows them there
// (ReferenceFrames with --scaled), by its values as the screen holds them;
// full screen, the rest of the screen must be black.
struct MixedReplay {
    explicit MixedReplay(const ReferenceFrames& reference) : frames(reference, false) {}

    FramesInOrder frames;
    std::optional<int> status;
    std::string output;
    XServer::Area window;   // as the first look that found the frame saw it
    std::string litAround;  // the first lit pixel around a full-screen frame
};

MixedReplay watchMixedReplay(XServer& x, const GameProcess::Environment& environment,
                             const std::string& workDir, const std::vector<std::string>& arguments,
                             const ReferenceFrames& reference, const FramePlace& place,
                             bool fullScreen);
