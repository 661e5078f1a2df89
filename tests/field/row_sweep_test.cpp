// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/row_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/field_fixture.h"

namespace {

using Picture = std::vector<std::string>;
using Calls = std::vector<ScoreCall>;

// Checks how a field sweeps full rows away: one resolve() marks and lights them, then each later
// one clears the next column of the marked rows, along with the same-coloured group a swept block
// belongs to. After the last column the rows score and the blocks left above start to fall. The
// tests lay a picture, its last string in the bottom row 19, and then look at the grid, the flags
// and the recorded score and sound calls. sweepColumn and markedRows carry the progress from frame
// to frame.
class RowSweepTest : public FieldTest {
  protected:
    // Lays the picture, runs the frame that finds the full rows, then the
    // ten frames of the sweep, keeping the bottom rows after each of them.
    std::vector<Picture> sweep(const Picture& picture) {
        lay(picture);
        const int rows = static_cast<int>(picture.size());
        std::vector<Picture> afterFrame;
        // One frame more than there are columns: entry 0 is the frame that lights the rows, and
        // entry n shows n columns swept, so frames[3] has columns 0 to 2 gone.
        for (int frame = 0; frame <= gridColumns; ++frame) {
            field->resolve();
            afterFrame.push_back(well(rows));
        }
        return afterFrame;
    }

    // The cell must hold a block, since its pointer is followed unchecked.
    bool highlighted(int column, int row) const {
        return field->grid[column][row]->highlighted != 0;
    }
};

TEST_F(RowSweepTest, TheFrameThatFindsAFullRowOnlyLightsItUp) {
    const Picture picture = {"G.........", "RGBYCRGBYC"};
    lay(picture);
    field->resolve();
    EXPECT_EQ(well(2), picture);
    EXPECT_TRUE(field->sweeping);
    EXPECT_TRUE(markedRows[19]);
    EXPECT_FALSE(markedRows[18]);
    for (int column = 0; column < gridColumns; ++column) {
        EXPECT_TRUE(highlighted(column, 19));
    }
    EXPECT_FALSE(highlighted(0, 18));
    EXPECT_TRUE(scores.calls().empty());
    EXPECT_TRUE(sounds.requests().empty());
}

TEST_F(RowSweepTest, OneColumnAFrameThenTheRowsScoreAndTheCascadeStartsInTheTenthFrame) {
    // No two neighbours share a colour, so each swept column takes exactly one block, and ten
    // blocks make ten sounds.
    const std::vector<Picture> frames = sweep({"G.........", "RGBYCRGBYC"});
    const std::vector<Picture> expected = {
        {"G.........", "RGBYCRGBYC"},
        {"G.........", ".GBYCRGBYC"},
        {"G.........", "..BYCRGBYC"},
        {"G.........", "...YCRGBYC"},
        {"G.........", "....CRGBYC"},
        {"G.........", ".....RGBYC"},
        {"G.........", "......GBYC"},
        {"G.........", ".......BYC"},
        {"G.........", "........YC"},
        {"G.........", ".........C"},
        // The green block was lifted out and is falling: the grid is empty.
        {"..........", ".........."},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(sounds.requests().size(), 10u);
    EXPECT_EQ(scores.calls(), (Calls{bonus(0, 1), multiplier(0, 0)}));
    EXPECT_FALSE(field->sweeping);
    EXPECT_TRUE(field->chaining);
    EXPECT_EQ(field->chainCount, 1);
    EXPECT_EQ(field->fallingRegions.size(), 1u);
    EXPECT_EQ(sweepColumn, 0);
    EXPECT_EQ(markedRows, (std::array<bool, gridRows>{}));
}

TEST_F(RowSweepTest, RowsApartAreSweptTogetherAndScoredAsTwo) {
    const std::vector<Picture> frames =
        sweep({"RGBYCRGBYC", "G.........", "YCRGBYCRGB", ".........."});
    // Rows 16 and 18 lose the same column in the same frame, while row 17 between them is not full
    // and stays.
    EXPECT_EQ(frames[3], (Picture{"...YCRGBYC", "G.........", "...GBYCRGB", ".........."}));
    EXPECT_EQ(scores.calls(), (Calls{bonus(0, 2), multiplier(0, 0)}));
}

TEST_F(RowSweepTest, ASweptBlockTakesItsWholeGroupAlongWhereverItReaches) {
    // Column 0 touches a red group of five, three in the bottom row and two stacked above the
    // third. All five go in the first swept frame, leaving seven blocks for columns 3 to 9, hence
    // 5 + 7 sounds.
    const std::vector<Picture> frames = sweep({"..R.......",  //
                                               "..R.......",  //
                                               "RRRGBYCGBY"});
    EXPECT_EQ(frames[1], (Picture{"..........", "..........", "...GBYCGBY"}));
    EXPECT_EQ(scores.calls(),
              (Calls{bonus(1, 5), multiplier(1, 0), bonus(0, 1), multiplier(0, 0)}));
    EXPECT_EQ(sounds.requests().size(), 5u + 7u);
}

TEST_F(RowSweepTest, ARowEmptiedByAGroupBeforeTheSweepGetsThereStillCounts) {
    // The top row is a single red group, so sweeping column 0 empties it at once. Both rows were
    // marked before that, so the final bonus still counts two.
    sweep({"RRRRRRRRRR", "GBYCGBYCGB"});
    EXPECT_EQ(scores.calls(),
              (Calls{bonus(1, 10), multiplier(1, 5), bonus(0, 2), multiplier(0, 0)}));
}

TEST_F(RowSweepTest, WithoutAFullRowNothingChanges) {
    const Picture picture = {"RGBYCRGBY."};
    lay(picture);
    field->resolve();
    EXPECT_EQ(well(1), picture);
    EXPECT_FALSE(field->sweeping);
    EXPECT_TRUE(scores.calls().empty());
    EXPECT_EQ(sweepColumn, 0);
}

TEST_F(RowSweepTest, ASweepGoesOnWhilePausedAndHoldsGravityUntilItEnds) {
    lay({"RGBYCRGBYC"});
    frame();
    ASSERT_TRUE(field->sweeping);
    press(SDLK_SPACE);
    hold(SDLK_s);
    frames(5);
    // Paused frames sweep five columns but leave frameCount at 1; the five unpaused ones finish
    // the sweep and bring it to 6.
    EXPECT_EQ(sweepColumn, 5);
    EXPECT_EQ(field->frameCount, 1u);
    press(SDLK_SPACE);
    frames(5);
    EXPECT_FALSE(field->sweeping);
    EXPECT_TRUE(field->inChain());
    EXPECT_EQ(field->frameCount, 6u);
    EXPECT_EQ(field->currentQuad, nullptr);
    // A cascade does not hold gravity.
    frame();
    EXPECT_NE(field->currentQuad, nullptr);
}

}  // namespace
