// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/game_on_screen.h"

#include <algorithm>
#include <thread>

#include "e2e/support/window_view.h"

namespace {

using namespace std::chrono_literals;

constexpr auto lookInterval = 20ms;
// How long one look waits to catch the game asleep between two frames.
constexpr auto frameWait = 2s;

std::string areaText(const XServer::Area& area) {
    return std::to_string(area.width) + " x " + std::to_string(area.height) + " at (" +
           std::to_string(area.x) + ", " + std::to_string(area.y) + ")";
}

// The frame at its place: whole squares that show the game.
ModeLook frameAt(const ScreenPicture& screen, const FramePlace& place) {
    ModeLook look;
    look.problem = firstBrokenSquare(screen, place);
    const WindowImage image = windowImageOf(frameIn(screen, place));
    if (look.problem.empty() && !WindowView(image).showsGame()) {
        look.problem = "the frame does not show the game";
    }
    if (look.problem.empty()) {
        look.frame = image;
    }
    return look;
}

}  // namespace

FramePlace fullScreenPlace(const XServer::Area& screen) {
    const int scale = std::min(screen.width, screen.height) / WindowImage::size;
    const int side = scale * WindowImage::size;
    return FramePlace{(screen.width - side) / 2, (screen.height - side) / 2, scale};
}

std::unique_ptr<GameProcess> GameOnScreen::startShowing(const std::vector<std::string>& arguments,
                                                        const std::string& binary,
                                                        const GameProcess::Environment& extra) {
    auto game = std::make_unique<GameProcess>(dir.path(), environment(extra), binary, arguments);
    EXPECT_TRUE(game->waitForOutput("Entering main loop.\n", 10s)) << game->output();
    EXPECT_TRUE(x.waitForWindow(10s));
    expectTheChosenSdl(*game);
    return game;
}

// Held still between two frames, the game shows all of one: a scaled frame
// is brought up to date a stretch at a time, and a game held in the middle
// of that shows parts of two. A game too busy to be caught asleep is looked
// at wherever it is held, and a look that finds no frame is tried again.
ModeLook GameOnScreen::lookAt(GameProcess& game, const ScreenMode& mode) {
    const XServer::Area screen = x.screenArea();
    if (!game.pauseBetweenFrames(frameWait)) {
        game.pause();
    }
    const XServer::Area window = x.windowArea();
    const bool fullScreen = window.width == screen.width && window.height == screen.height;
    ModeLook look;
    if (fullScreen != mode.fullScreen) {
        look.problem = "the window is " + areaText(window) + " on a screen of " + areaText(screen);
    } else if (mode.fullScreen) {
        const ScreenPicture picture = x.grabStillArea(screen);
        const FramePlace place = fullScreenPlace(screen);
        look = frameAt(picture, place);
        const std::string around = firstLitPixelAround(picture, place);
        if (look.frame && !around.empty()) {
            look = ModeLook{std::nullopt, around};
        }
    } else if (window.width != WindowImage::size * mode.windowScale ||
               window.height != window.width) {
        look.problem = "the window is " + areaText(window) + ", not at scale " +
                       std::to_string(mode.windowScale);
    } else {
        look = frameAt(x.grabStillArea(window), FramePlace{0, 0, mode.windowScale});
    }
    game.resume();
    return look;
}

ModeLook GameOnScreen::waitFor(GameProcess& game, const ScreenMode& mode,
                               std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    ModeLook look = lookAt(game, mode);
    while (!look.frame && Clock::now() < deadline) {
        std::this_thread::sleep_for(lookInterval);
        look = lookAt(game, mode);
    }
    return look;
}

// The SDL 2 layer hides the pointer with the next requests it sends, which
// may come a frame after the one shown full screen.
bool GameOnScreen::waitForPointer(bool hidden, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (x.pointerHidden() != hidden) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(lookInterval);
    }
    return true;
}
