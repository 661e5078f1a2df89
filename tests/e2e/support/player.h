// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/seen_piece.h"
#include "e2e/support/window_view.h"
#include "e2e/support/x_server.h"

// Plays the game in the window with the default keys, as a person would: it
// reads the next piece from the preview, sees it come in when the preview
// changes, and once the well is at rest (no row being swept, no chain
// running) finds it in the well and presses the keys of the best landing in
// one go. A piece it loses track of simply falls.
class Player {
  public:
    explicit Player(XServer& x) : x(x) {}

    // One look at the window.
    void play(const WindowView& view);

    int piecesPlayed() const { return played; }
    // What it did last, for failure messages.
    const std::string& lastMove() const { return last; }

  private:
    using Clock = std::chrono::steady_clock;

    void playEntered(const WindowView& view);

    XServer& x;
    std::optional<SeenPiece> waiting;  // in the preview
    std::optional<SeenPiece> entered;  // came in, not played yet
    Clock::time_point enteredAt;
    int played = 0;
    std::string last;
};
