// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under a Wayland compositor, weston with its desktop shell, the game runs
// through Xwayland: its window is mapped with its title and decorated, keys
// sent through Xwayland play it, F11 covers the compositor's output and
// gives it back, and the close button of the compositor's frame ends it as
// the player's quit does.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "e2e/support/compositor.h"
#include "e2e/support/game_on_screen.h"
#include "e2e/support/window_view.h"

namespace {

using namespace std::chrono_literals;

// Full screen on this output is the frame at scale 2, every pixel a square
// the look can hold to the plain window's pixel.
constexpr int outputWidth = 1600;
constexpr int outputHeight = 1280;
// The close button of the frame the compositor draws around an X window,
// from the window's top-right corner.
constexpr int closeButtonLeft = 15;
constexpr int closeButtonUp = 13;
const std::string quitLine = "Exited cleanly\n";

// The compositor comes up before the harness connects to its Xwayland.
struct WithCompositor {
    Compositor compositor{outputWidth, outputHeight};
};

class UnderWayland : protected WithCompositor, public GameInXServer {
  protected:
    UnderWayland() : GameInXServer(compositor.xDisplay()) {}

    std::unique_ptr<GameProcess> startThroughXwayland() {
        auto game = start(dir.path(), gameBinary(), compositor.clientEnvironment());
        EXPECT_EQ(x.netWmName(), "chromawell");
        return game;
    }

    // The output covered by the frame, centred on black, or the desktop
    // with the game's window on it: empty when the output shows it, or what
    // it shows instead.
    std::string outputProblem(bool fullScreen) {
        const ScreenPicture output = compositor.outputPicture();
        const XServer::Area window = x.windowArea();
        const FramePlace place =
            fullScreen ? fullScreenPlace(x.screenArea()) : FramePlace{window.x, window.y, 1};
        if (!fullScreen && window.width != WindowImage::size) {
            return "the window is " + std::to_string(window.width) + " pixels wide";
        }
        const std::string around = firstLitPixelAround(output, place);
        if (fullScreen != around.empty()) {
            return fullScreen ? "the output shows more than the frame: " + around
                              : "the output is black around the window";
        }
        if (!WindowView(windowImageOf(frameIn(output, place))).showsGame()) {
            return "the output does not show the game where its frame should be";
        }
        return "";
    }

    std::string waitForOutput(bool fullScreen) {
        const auto deadline = Clock::now() + modeTimeout;
        std::string problem = outputProblem(fullScreen);
        while (!problem.empty() && Clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            problem = outputProblem(fullScreen);
        }
        return problem;
    }
};

TEST_F(UnderWayland, KeysSentThroughXwaylandMoveAndPauseThePieceAndEscapeQuits) {
    const auto game = startThroughXwayland();
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    x.pressKey("space");
    ASSERT_TRUE(waitForPause(true));
    const auto pausedAt = pivotRowInWell(entered->piece, look().well());
    ASSERT_TRUE(pausedAt) << describe(look());
    // Held for two gravity steps, whatever is pressed.
    x.pressKey("a");
    std::this_thread::sleep_for(2 * gravityStep);
    EXPECT_EQ(pivotRowInWell(entered->piece, look().well()), pausedAt)
        << "the paused piece moved or fell\n"
        << describe(look());
    x.pressKeys({"space", "a"});
    EXPECT_TRUE(watchFor(
        [&](const WindowView& view) {
            return pivotRowInWell(entered->piece, view.well(), entryColumn - 1).has_value();
        },
        reactionTimeout))
        << "a did not move the piece once the pause was over\n"
        << describe(look());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + quitLine);
}

TEST_F(UnderWayland, F11CoversTheOutputAndGivesItBack) {
    const auto game = startThroughXwayland();
    EXPECT_EQ(waitForOutput(false), "");
    x.pressKey("F11");
    EXPECT_EQ(waitForOutput(true), "");
    x.pressKey("F11");
    EXPECT_EQ(waitForOutput(false), "");
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + quitLine);
}

// The compositor's window manager asks the window to close: the player's
// click on its frame, through the compositor's own pointer.
TEST_F(UnderWayland, TheCloseButtonOfTheCompositorsFrameEndsTheGame) {
    const auto game = startThroughXwayland();
    ASSERT_EQ(waitForOutput(false), "");
    const XServer::Area window = x.windowArea();
    compositor.click(window.x + window.width - closeButtonLeft, window.y - closeButtonUp);
    EXPECT_EQ(game->waitForExit(5s), 0) << compositor.log();
    EXPECT_EQ(game->output(), startupLines + quitLine);
}

}  // namespace
