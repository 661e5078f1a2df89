// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/scaled_frame.h"

// How the game shows its frame: in a window at a scale, or full screen.
struct ScreenMode {
    bool fullScreen;
    int windowScale;  // in a window
};

// What a look at the screen found: the frame as a look at the plain window
// reads it, or what is wrong with the screen for the mode looked for.
struct ModeLook {
    std::optional<WindowImage> frame;
    std::string problem;
};

// The frame's place on a screen of that size in full screen at a whole
// scale (a screen whose shorter side holds the frame a whole number of
// times, or --integer): as large as a whole scale lets it be, centred.
FramePlace fullScreenPlace(const XServer::Area& screen);

// How long a test waits for the screen to show a mode: a frame of 3840
// pixels a side is 59 MB, which a busy machine may take seconds to draw and
// read back, and a test that passes waits only until it is shown.
constexpr std::chrono::seconds modeTimeout{60};

// A game on a screen of the test's choosing, looked at whole: its window
// at any scale, or the whole screen when it plays full screen.
class GameOnScreen : public GameInXServer {
  protected:
    explicit GameOnScreen(const XServer::Screen& screen) : GameInXServer(screen) {}

    // Starts the game with the arguments, and the extra environment
    // variables set or unset, and waits for its main loop and its window.
    std::unique_ptr<GameProcess> startShowing(const std::vector<std::string>& arguments,
                                              const std::string& binary = gameBinary(),
                                              const GameProcess::Environment& extra = {});

    // One look at the screen with the game held still. Full screen, the
    // frame must be centred at its place, whole and on black; in a window,
    // the window must be of the scale's size and show the frame whole. Every
    // frame pixel must be a square of one value.
    ModeLook lookAt(GameProcess& game, const ScreenMode& mode);
    // Looks until the screen shows the mode, and returns the last look.
    ModeLook waitFor(GameProcess& game, const ScreenMode& mode, std::chrono::milliseconds timeout);
    // Waits until the pointer over the game is hidden, or shown.
    bool waitForPointer(bool hidden, std::chrono::milliseconds timeout);
};
