// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score/score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/surface.h"

namespace {

// Checks the score's arithmetic and its bar display by driving the one Score object that getScore
// hands out. Bonuses pile up as pending points and multiplier steps raise a factor; commit prints
// pending times factor, adds it to the total and sets both back for the next round. The object
// outlives a single test, so the fixture resets it before and after. Display checks draw on a
// surface and read the digits back as heights of coloured bars.
constexpr int panelWidth = 192;
constexpr int panelHeight = 288;

// How many blocks stand in each of the six columns of the score panel,
// checking that each column shows its own colour and nothing else is lit.
std::vector<int> columnHeights(const SDL_Surface* panel) {
    const Rgb centres[6] = {{225, 0, 0},   {0, 225, 0},   {0, 0, 225},
                            {225, 225, 0}, {0, 225, 225}, {225, 0, 225}};
    std::vector<int> heights;
    int blocks = 0;
    for (int column = 0; column < 6; ++column) {
        int height = 0;
        // Row 8 is the bottom, so a bar is counted upwards to its first black cell. A block
        // floating above a gap is not counted here, but its pixels upset the sum below.
        for (int row = 8; row >= 0; --row) {
            const Rgb centre = colorAt(panel, column * 32 + 16, row * 32 + 16);
            if (centre == Rgb{0, 0, 0}) {
                break;
            }
            EXPECT_EQ(centre, centres[column]) << "column " << column << " row " << row;
            ++height;
        }
        heights.push_back(height);
        blocks += height;
    }
    // A block lights 30 by 30 pixels of its 32 by 32 cell: bars of 1 and 6 must light 7 * 900 =
    // 6300 pixels, no more and no fewer.
    EXPECT_EQ(litPixels(panel), blocks * 30 * 30) << "something besides the bars is drawn";
    return heights;
}

class ScoreTest : public testing::Test {
  protected:
    void SetUp() override { score = getScore(true); }
    void TearDown() override { getScore(true); }

    std::string commitAndCapture() {
        testing::internal::CaptureStdout();
        score->commit();
        return testing::internal::GetCapturedStdout();
    }

    std::vector<int> panelHeights() {
        SurfacePtr panel = makeSurface(panelWidth, panelHeight);
        score->display(panel.get());
        return columnHeights(panel.get());
    }

    Score* score = nullptr;
};

TEST_F(ScoreTest, WorkedExampleBanksPendingTimesMultiplier) {
    score->addBonus(bonusGroup, 6);
    score->addMultiplier(multiplierGroupExcess, 1);
    score->addMultiplier(multiplierChain, 0);
    score->addBonus(bonusRows, 1);
    score->addMultiplier(multiplierChain, 1);
    EXPECT_EQ(score->total(), 0);
    EXPECT_EQ(panelHeights(), (std::vector<int>{1, 6, 0, 0, 0, 0}));  // 160, unmultiplied
    // Pending is 6 * 20 + 40 = 160. The factor starts at 1, gains 1 from the group's excess, 0
    // from chain 0 and 2 from chain 1: 160 * 4 = 640.
    EXPECT_EQ(commitAndCapture(), "640 points!\n");
    EXPECT_EQ(score->total(), 640);
    EXPECT_EQ(panelHeights(), (std::vector<int>{6, 4, 0, 0, 0, 0}));
    score->addBonus(bonusRows, 1);
    EXPECT_EQ(commitAndCapture(), "40 points!\n");  // back to multiplier 1, nothing pending
    EXPECT_EQ(score->total(), 680);
}

TEST_F(ScoreTest, RowBonusByRowsSweptTogether) {
    const int bonuses[][2] = {{0, 0}, {1, 40}, {2, 100}, {3, 300}, {4, 1200}, {5, 5000}, {6, 6000}};
    for (const auto& bonus : bonuses) {
        // Clears what the pass before left; the pointer stays good because a reset returns the
        // same object.
        getScore(true);
        score->addBonus(bonusRows, bonus[0]);
        EXPECT_EQ(commitAndCapture(), std::to_string(bonus[1]) + " points!\n")
            << bonus[0] << " rows";
    }
}

TEST_F(ScoreTest, GroupsScoreTwentyPerBlockAndRaiseTheMultiplierByTheirExcess) {
    score->addBonus(bonusGroup, 5);
    score->addMultiplier(multiplierGroupExcess, 0);
    EXPECT_EQ(commitAndCapture(), "100 points!\n");
    score->addBonus(bonusGroup, 8);
    score->addMultiplier(multiplierGroupExcess, 3);
    score->addMultiplier(multiplierChain, 2);
    EXPECT_EQ(commitAndCapture(), "1280 points!\n");  // 160 × (1 + 3 + 4)
    EXPECT_EQ(score->total(), 1380);
}

TEST_F(ScoreTest, SingleRowStartingAChainBanksForty) {
    score->addBonus(bonusRows, 1);
    score->addMultiplier(multiplierChain, 0);
    EXPECT_EQ(commitAndCapture(), "40 points!\n");
    EXPECT_EQ(score->total(), 40);
}

TEST_F(ScoreTest, ResetZeroesTheBankAndTheMultiplier) {
    EXPECT_EQ(getScore(false), score);
    score->addBonus(bonusRows, 2);
    commitAndCapture();
    // These stay uncommitted, so the reset has to drop pending points and a raised factor as well
    // as the bank: the 40 at the end is one row times 1.
    score->addBonus(bonusGroup, 5);
    score->addMultiplier(multiplierChain, 3);
    EXPECT_EQ(getScore(true), score);
    EXPECT_EQ(score->total(), 0);
    EXPECT_EQ(panelHeights(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    score->addBonus(bonusRows, 1);
    EXPECT_EQ(commitAndCapture(), "40 points!\n");
}

TEST_F(ScoreTest, ValuesShowAsColumnsOfBlocksOnePerDigit) {
    struct Case {
        uint32_t value;
        std::vector<int> heights;
    };
    // Digits fill the columns from the left, most significant first, and a 0 leaves its column
    // empty: 1200 gives 1, 2, 0, 0. Of 1234567 the first six digits show and the 7 is dropped.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},       {9, {9, 0, 0, 0, 0, 0}},      {1200, {1, 2, 0, 0, 0, 0}},
        {1234567, {1, 2, 3, 4, 5, 6}}, {987654, {9, 8, 7, 6, 5, 4}},
    };
    for (const Case& c : cases) {
        // One column wider than the panel, where a seventh digit would show.
        SurfacePtr panel = makeSurface(panelWidth + 32, panelHeight);
        drawScoreColumns(panel.get(), c.value);
        EXPECT_EQ(columnHeights(panel.get()), c.heights) << "score " << c.value;
    }
}

}  // namespace
