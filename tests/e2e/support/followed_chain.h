// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/chain_replay.h"
#include "e2e/support/window_view.h"

// The chains followed start with the top of the stack at or below this row:
// they end long before a new piece, falling a row every 20 frames from the
// top, can reach it, so from this row down the well shows only the stack.
constexpr int stackRows = 8;

// The replayed frame in which the sweep, a column a frame, takes the last
// column: the rows are scored and the cascade starts, letting any loose
// parts fall a first row under the lit chain bar.
constexpr std::size_t sweepEnd = WindowView::wellColumns;

// The frame that finds full rows at rest: they are all lit, no chain runs,
// and the stack is low enough for the chain to play out alone.
bool startsASweptChain(const WindowView& view);

// One chain followed through the window from the frame that found its full
// rows, against the game's own rules replayed from that frame.
class FollowedChain {
  public:
    using Clock = std::chrono::steady_clock;

    struct Sighting {
        std::size_t frame;  // replayed frame, 0 being the one that found the rows
        Clock::time_point at;
    };

    explicit FollowedChain(const WindowView& found);

    const ChainReplay& replay() const { return replayed; }

    // Finds the view among the replayed frames, never going back, and
    // returns the frame; nothing, and the mismatch noted, if no later frame
    // looks like it.
    std::optional<std::size_t> see(const WindowView& view);

    // Each replayed frame seen, when it was first seen.
    const std::vector<Sighting>& sightings() const { return seen; }
    bool sawFrame(std::size_t frame) const;
    const std::string& mismatch() const { return firstMismatch; }

    // What was found, replayed and seen, for failure messages.
    std::string story() const;

  private:
    std::vector<std::string> found;
    ChainReplay replayed;
    std::size_t lastFrame = 0;
    std::vector<Sighting> seen;
    std::string firstMismatch;
};

// The values of the "<n> points!" lines of the console output, in order.
std::vector<int> pointsLines(const std::string& output);
