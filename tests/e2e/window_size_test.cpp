// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's size from the command line: --scale auto picks the largest
// whole scale of 2 or more whose window fits in nine tenths of the screen
// (where none does, the mixed scales' test has it), --integer keeps it to
// whole scales, and a scale the game does not know is answered before any
// window opens.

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
    bool integer = false;
};

class AutoScale : public GameOnScreen, public testing::WithParamInterface<AutoCase> {
  protected:
    AutoScale() : GameOnScreen(GetParam().screen) {}
};

TEST_P(AutoScale, OpensTheLargestWindowThatFitsInNineTenthsOfTheScreen) {
    std::vector<std::string> arguments = {"--scale", "auto"};
    if (GetParam().integer) {
        arguments.push_back("--integer");
    }
    const auto game = startShowing(arguments);
    const ModeLook look = waitFor(*game, {false, GetParam().scale}, modeTimeout);
    EXPECT_TRUE(look.frame) << look.problem;
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

// 768 × 0.9 leaves room for 640 once, which --integer takes; 1600 × 0.9 for
// 640 twice; 2160 × 0.9 three times.
INSTANTIATE_TEST_SUITE_P(Screens, AutoScale,
                         testing::Values(AutoCase{{1024, 768, 24}, 1, true},
                                         AutoCase{{2560, 1600, 24}, 2},
                                         AutoCase{{3840, 2160, 24}, 3}),
                         [](const testing::TestParamInfo<AutoCase>& info) {
                             return std::to_string(info.param.screen.width) + "x" +
                                    std::to_string(info.param.screen.height) +
                                    (info.param.integer ? "_integer" : "");
                         });

class WindowSize : public GameInXServer {};

TEST_F(WindowSize, AScaleOutsideOneToFourOrAutoEndsWithStatusTwoBeforeAnyWindow) {
    const std::string problem =
        "chromawell: --scale takes a number from 1 to 4 such as 2 or 1.5, or auto\n";
    const std::vector<std::vector<std::string>> commandLines = {
        {"--scale", "0"},   {"--scale", "5"},   {"--scale", "x"},   {"--scale", "4.5"},
        {"--scale", "0.9"}, {"--scale", "1e0"}, {"--scale", "1,5"}, {"--scale"}};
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
