// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real binary in a private X server: start-up, quitting, the start-up
// failure and the key re-binding, driven by real key events.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/game_process.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

TEST_F(GameInXServer, OpensTheTitledWindowAndQuitsOnEscape) {
    auto game = start();
    EXPECT_EQ(x.windowTitle(), "chromawell");
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + "Exited cleanly\n");
}

TEST_F(GameInXServer, ClosingTheWindowQuits) {
    auto game = start();
    x.closeWindow();
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + "Exited cleanly\n");
}

TEST_F(GameInXServer, EnterRebindsAllSevenKeysAndSavesThem) {
    const std::string previous = "1\n2\n3\n4\n5\n6\n7\n";
    dir.write("keyconfig.txt", previous);
    auto game = start();
    const std::array<const char*, 7> keys = {"a", "d", "w", "s", "l", "p", "space"};
    ASSERT_NO_FATAL_FAILURE(rebindAllKeys(*game, keys));
    // Escape in the same batch as the last key would be bound to PAUSE instead.
    for (int wait = 0; wait < 250 && dir.read("keyconfig.txt") == previous; ++wait) {
        std::this_thread::sleep_for(20ms);
    }
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(5s), 0);

    EXPECT_NE(game->errors().find("Enter key for LEFT: \nEnter key for RIGHT: \n"
                                  "Enter key for UP: \nEnter key for DOWN: \n"
                                  "Enter key for A: \nEnter key for B: \n"
                                  "Enter key for PAUSE: \n"),
              std::string::npos)
        << game->errors();
    EXPECT_EQ(dir.read("keyconfig.txt"), "97\n100\n119\n115\n108\n112\n32\n");
}

TEST_F(GameInXServer, ClosingTheWindowDuringRebindingOnlyEndsTheRebinding) {
    dir.write("keyconfig.txt", "1\n2\n3\n");
    auto game = start();
    x.pressKey("Return");
    for (int action = 0; action < 2; ++action) {
        ASSERT_TRUE(game->waitForErrors(rebindingPrompt(action), 5s)) << game->errors();
        x.pressKey("j");
    }
    ASSERT_TRUE(game->waitForErrors(rebindingPrompt(2), 5s)) << game->errors();
    x.closeWindow();
    ASSERT_TRUE(game->waitForOutput("Never mind!", 5s)) << game->output();
    EXPECT_EQ(game->errors().find("Enter key for DOWN"), std::string::npos);

    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(game->running());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output(), startupLines + "Never mind!Exited cleanly\n");
    EXPECT_EQ(dir.read("keyconfig.txt"), "1\n2\n3\n");
}

// The command line, and a recording sent to a board, are answered before
// anything else: no window, no sound (which would report itself on standard
// error), no start-up lines.
TEST_F(GameInXServer, HelpVersionAndUnknownOptionsAnswerWithoutOpeningAWindow) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        bool onStandardOutput;
    };
    const Case calls[] = {
        {{"--help"}, 0, true},
        {{"--version"}, 0, true},
        {{"--no-such-option"}, 2, false},
        // A headless replay has no window to show full screen.
        {{"--replay", "game.cwr", "--headless", "--fullscreen"}, 2, false},
        // Sending a recording to a board plays nothing.
        {{"--submit", "http://127.0.0.1:9/", "missing.cwr"}, 3, false},
    };
    for (const Case& call : calls) {
        const std::string& option = call.arguments.back();
        GameProcess game(dir.path(), environment(), gameBinary(), call.arguments);
        EXPECT_EQ(game.waitForExit(5s), call.status) << option;
        const std::string answer = call.onStandardOutput ? game.output() : game.errors();
        const std::string silent = call.onStandardOutput ? game.errors() : game.output();
        EXPECT_NE(answer, "") << option;
        EXPECT_EQ(answer.find("SDL initialized"), std::string::npos) << answer;
        EXPECT_EQ(silent, "") << option;
    }
    EXPECT_FALSE(x.waitForWindow(300ms));
}

TEST(GameWithoutDisplay, ReportsTheFailureAndExitsWithStatusOne) {
    ScratchDir dir;
    GameProcess game(dir.path(),
                     {{"DISPLAY", std::nullopt}, {"HOME", dir.path()}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(game.waitForExit(10s), 1);
    EXPECT_EQ(game.output().rfind("Unable to init SDL: ", 0), 0u) << game.output();
    EXPECT_EQ(game.output().back(), '\n');
}

// Without a display the SDL 2 layer would draw off screen, unseen; the game
// takes that for no display. (The classic SDL draws on the terminal instead.)
TEST(GameWithoutDisplay, OnTheCompatibilityLayerReportsTheFailureInsteadOfPlayingUnseen) {
    if (std::getenv(compatSdlVariable) == nullptr) {
        GTEST_SKIP() << "the classic SDL falls back on drawing on the terminal";
    }
    ScratchDir dir;
    GameProcess game(dir.path(), {{"DISPLAY", std::nullopt},
                                  {"HOME", dir.path()},
                                  {"SDL_VIDEODRIVER", std::nullopt},
                                  {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(game.waitForExit(10s), 1);
    EXPECT_EQ(game.output(), "Unable to init SDL: No available video device\n");
}

}  // namespace
