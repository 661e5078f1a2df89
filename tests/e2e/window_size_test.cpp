// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's size from the command line: --scale auto picks the largest
// scale whose window fits in nine tenths of the screen, and a scale the game
// does not know is answered before any window opens.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/support/game_on_screen.h"

namespace {

using namespace std::chrono_literals;

struct AutoCase {
    XServer::Screen screen;
    int scale;
};

class AutoScale : public GameOnScreen, public testing::WithParamInterface<AutoCase> {
  protected:
    AutoScale() : GameOnScreen(GetParam().screen) {}
};

TEST_P(AutoScale, OpensTheLargestWindowThatFitsInNineTenthsOfTheScreen) {
    const auto game = startShowing({"--scale", "auto"});
    const ModeLook look = waitFor(*game, {false, GetParam().scale}, 5s);
    EXPECT_TRUE(look.frame) << look.problem;
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

// 768 × 0.9 leaves room for 640 once; 1600 × 0.9 for 640 twice; 2160 × 0.9
// three times.
INSTANTIATE_TEST_SUITE_P(Screens, AutoScale,
                         testing::Values(AutoCase{{1024, 768, 24}, 1},
                                         AutoCase{{2560, 1600, 24}, 2},
                                         AutoCase{{3840, 2160, 24}, 3}),
                         [](const testing::TestParamInfo<AutoCase>& info) {
                             return std::to_string(info.param.screen.width) + "x" +
                                    std::to_string(info.param.screen.height);
                         });

class WindowSize : public GameInXServer {};

TEST_F(WindowSize, AScaleOutsideOneToFourOrAutoEndsWithStatusTwoBeforeAnyWindow) {
    const std::string problem = "chromawell: --scale takes a whole number from 1 to 4, or auto\n";
    const std::vector<std::vector<std::string>> commandLines = {
        {"--scale", "0"}, {"--scale", "5"}, {"--scale", "x"}, {"--scale"}};
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(arguments.back());
        GameProcess game(dir.path(), environment(), gameBinary(), arguments);
        EXPECT_EQ(game.waitForExit(5s), 2);
        EXPECT_EQ(game.errors().rfind(problem + "Usage: chromawell ", 0), 0u) << game.errors();
        EXPECT_EQ(game.output(), "");
    }
    EXPECT_FALSE(x.waitForWindow(300ms));
}

}  // namespace
