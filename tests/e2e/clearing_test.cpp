// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game played through the window until a full row is swept: the sweep and
// the chain after it, frame by frame as the game's own rules replay them
// from what the window showed, the chain bar, the banked points on the
// console and the score bars.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "e2e/support/followed_chain.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/player.h"

namespace {

using namespace std::chrono_literals;

constexpr auto playTimeout = 150s;

// Rows the sweep has reached are empty up to its column: in frame k after the
// one that found them, columns 0 to k - 1.
bool sweptUpTo(const WindowView& view, const std::vector<int>& rows, std::size_t frame) {
    for (int row : rows) {
        for (std::size_t column = 0; column < frame; ++column) {
            const char cell = view.wellCell(static_cast<int>(column), row);
            if (cell != '.' && cell != '?') {
                return false;
            }
        }
    }
    return true;
}

// The points banked in the game now running: the lines since its start.
int bankedThisGame(const std::string& output) {
    const auto start = output.rfind("Entering main loop.\n");
    int total = 0;
    for (int points : pointsLines(output.substr(start == std::string::npos ? 0 : start))) {
        total += points;
    }
    return total;
}

std::array<int, WindowView::scoreColumns> barsOf(int value) {
    std::array<int, WindowView::scoreColumns> bars{};
    const std::string digits = std::to_string(value);
    for (std::size_t i = 0; i < digits.size() && i < bars.size(); ++i) {
        bars[i] = digits[i] - '0';
    }
    return bars;
}

class Clearing : public GameInXServer {};

TEST_F(Clearing, AFullRowIsSweptLeftToRightAndItsChainBankedOnTheConsoleAndInTheBars) {
    auto game = start();
    Player player(x);
    std::optional<FollowedChain> chain;
    std::vector<int> fullRows;
    std::size_t pointsBefore = 0;
    Clock::time_point foundAt;
    std::optional<Clock::time_point> litAt;
    std::string unswept;
    const auto deadline = Clock::now() + playTimeout;
    while (Clock::now() < deadline) {
        const WindowView view = look();
        if (!chain) {
            player.play(view);
            if (startsASweptChain(view)) {
                chain.emplace(view);
                fullRows = view.fullHighlightedRows();
                pointsBefore = pointsLines(game->output()).size();
                foundAt = Clock::now();
            }
            continue;
        }
        const auto frame = chain->see(view);
        if (frame && *frame < sweepEnd && !sweptUpTo(view, fullRows, *frame) && unswept.empty()) {
            unswept = "in frame " + std::to_string(*frame) + ":\n" + describe(view);
        }
        if (!litAt && view.chainBarLit()) {
            litAt = Clock::now();
        }
        if (pointsLines(game->output()).size() > pointsBefore) {
            break;
        }
    }
    ASSERT_TRUE(chain) << "no row was swept in " << player.piecesPlayed() << " pieces; last:\n"
                       << player.lastMove() << describe(look());
    const auto points = pointsLines(game->output());
    ASSERT_GT(points.size(), pointsBefore) << game->output() << chain->story();

    // Every frame the window showed is one the rules make, in their order:
    // the lit rows, the sweep taking column after column (with the groups
    // its blocks belong to), the cascade under the glowing chain bar.
    EXPECT_EQ(chain->mismatch(), "") << chain->story();
    const auto& seen = chain->sightings();
    EXPECT_TRUE(std::any_of(
        seen.begin(), seen.end(),
        [](const auto& sighting) { return sighting.frame > 0 && sighting.frame < sweepEnd; }))
        << "the sweep was never seen under way\n"
        << chain->story();
    EXPECT_TRUE(chain->sawFrame(sweepEnd)) << "the chain bar was never seen lit\n"
                                           << chain->story();
    // Column by column from the left, one a frame: the chain bar lights when
    // the tenth frame has taken the last column (later on a busy machine).
    EXPECT_EQ(unswept, "") << chain->story();
    ASSERT_TRUE(litAt);
    EXPECT_GT(*litAt - foundAt, frameSlot * sweepEnd - 80ms) << chain->story();
    EXPECT_LT(*litAt - foundAt, frameSlot * sweepEnd + 600ms) << chain->story();
    EXPECT_EQ(points[pointsBefore], chain->replay().points) << chain->story();

    // At rest the bars show the banked points, one column per digit.
    const auto atRest = watchFor(
        [](const WindowView& view) { return !view.anyHighlighted() && !view.chainBarLit(); }, 5s);
    ASSERT_TRUE(atRest) << describe(look());
    EXPECT_EQ(atRest->scoreBars(), barsOf(bankedThisGame(game->output())))
        << game->output() << describe(*atRest);

    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

}  // namespace
