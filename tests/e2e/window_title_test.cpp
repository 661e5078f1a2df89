// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's title as window managers read it, _NET_WM_NAME, through a
// game: the name alone at the start, the banked points after a clear, the
// pause, each prompt of a re-binding in turn, and the name alone again once
// a lost game has started afresh. In between it is set only when it changes.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <numeric>
#include <string>
#include <thread>

#include "e2e/support/followed_chain.h"
#include "e2e/support/game_in_x_server.h"

namespace {

using namespace std::chrono_literals;

const std::string gameName = "chromawell";
const std::string dash = " \u2014 ";
const std::array<const char*, 7> defaultKeys = {"a", "d", "w", "s", "l", "p", "space"};
const char* const actionNames[] = {"LEFT", "RIGHT", "UP", "DOWN", "A", "B", "PAUSE"};

class WindowTitle : public GameInXServer {
  protected:
    // Waits until the window bears the title as window managers read it.
    // (WM_NAME, for those that know no other, is in the message.)
    void expectTitle(const std::string& title) {
        const auto deadline = Clock::now() + 3s;
        while (x.netWmName() != title && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(x.netWmName(), title) << "_NET_WM_NAME; WM_NAME reads \"" << x.wmName() << "\"";
    }

    // Enter, then each action's key as its prompt asks for it, the title
    // saying which.
    void rebindWatchingTheTitle(const GameProcess& game, const std::string& before) {
        x.pressKey("Return");
        for (int action = 0; action < 7; ++action) {
            SCOPED_TRACE(actionNames[action]);
            ASSERT_TRUE(game.waitForErrors(rebindingPrompt(action), 5s)) << game.errors();
            expectTitle(before + dash + "press a key for " + actionNames[action] + " (" +
                        std::to_string(action + 1) + " of 7)");
            x.pressKey(defaultKeys[action]);
        }
    }
};

TEST_F(WindowTitle, NamesThePointsThePauseAndEachPromptAndIsBareAfterALostGame) {
    // In a desktop session's locale.
    const auto game = start(dir.path(), gameBinary(), {{"LANG", "C.UTF-8"}});
    expectTitle(gameName);
    ASSERT_TRUE(playUntilPointsAreBanked(*game)) << describe(look());
    // Paused at once, so that nothing more is banked.
    x.pressKey("space");
    const std::vector<int> banked = pointsLines(game->output());
    const std::string points = gameName + dash +
                               std::to_string(std::accumulate(banked.begin(), banked.end(), 0)) +
                               " points";
    expectTitle(points + dash + "paused");
    ASSERT_NO_FATAL_FAILURE(rebindWatchingTheTitle(*game, points + dash + "paused"));
    expectTitle(points + dash + "paused");
    x.pressKey("space");
    expectTitle(points);
    x.countTitleChanges();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(x.titleChanges(), 0) << "the title was set again in a second of play";
    ASSERT_NO_FATAL_FAILURE(loseTheGame(*game));
    expectTitle(gameName);
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

}  // namespace
