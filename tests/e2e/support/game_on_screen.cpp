// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/game_on_screen.h"

#include <algorithm>
#include <thread>

#include "e2e/support/window_view.h"

namespace {

using namespace std::chrono_literals;

constexpr auto lookInterval = 20ms;
constexpr auto longestLookInterval = 640ms;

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

// Held still, the game shows all of one frame: a scaled frame is brought up
// to date a stretch at a time.
ModeLook GameOnScreen::lookAt(GameProcess& game, const ScreenMode& mode) {
    const XServer::Area screen = x.screenArea();
    game.pause();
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

// The game runs only between looks. Where showing one frame takes it longer
// than that (the SDL 2 layer's full screen on a very large screen), every
// look would catch it halfway: each look that finds no frame gives it twice
// as long before the next.
ModeLook GameOnScreen::waitFor(GameProcess& game, const ScreenMode& mode,
                               std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    ModeLook look = lookAt(game, mode);
    auto interval = lookInterval;
    while (!look.frame && Clock::now() < deadline) {
        std::this_thread::sleep_for(interval);
        interval = std::min(interval * 2, longestLookInterval);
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
