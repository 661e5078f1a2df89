// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/field_fixture.h"

namespace {

using Picture = std::vector<std::string>;

// Drives the cascade that follows a clear, one resolve() per frame, and compares pictures of the
// well. startCascade() lays a stack and sets the chaining flag, so the first resolve() splits it
// into parts and already moves the hanging ones down a row. Later calls move or land them until
// the flag drops. Pictures have their top row first, with capitals for blocks in the grid.
class CascadeTest : public FieldTest {
  protected:
    // A clear has just happened: the next resolve splits the stack.
    void startCascade(const Picture& picture) {
        lay(picture);
        field->chaining = true;
    }

    // What the player sees of the bottom rows: the grid with the falling
    // parts drawn in as lower-case letters.
    Picture seen(int count) const {
        Picture rows = well(count);
        for (const Region& part : field->fallingRegions) {
            for (const Block* block : part.blocks()) {
                // Grid rows count from the top, so with four rows shown, row 16 becomes picture
                // row 0. A falling block above the shown rows would index before the start.
                char& cell = rows[block->row() - (gridRows - count)][block->col()];
                cell = static_cast<char>("rgbycm"[block->color()]);
            }
        }
        return rows;
    }
};

TEST_F(CascadeTest, APartTouchingTheFloorStaysEvenWithHolesUnderIt) {
    const Picture resting = {"BBB.......", "B.B.......", "B........."};
    startCascade(resting);
    field->resolve();
    EXPECT_EQ(well(3), resting);
    EXPECT_TRUE(field->fallingRegions.empty());
    EXPECT_FALSE(field->chaining);
    EXPECT_TRUE(field->splitPending);
}

// Landing takes a frame of its own: the third picture repeats the second's positions, now in
// capitals.
TEST_F(CascadeTest, AHangingPartFallsWholeOneRowAFrameAndLandsOnTheFloor) {
    startCascade({"..YY......", "...Y......", "..........", ".........."});
    const Picture expected[] = {
        {"..........", "..yy......", "...y......", ".........."},
        {"..........", "..........", "..yy......", "...y......"},
        {"..........", "..........", "..YY......", "...Y......"},
    };
    for (const Picture& picture : expected) {
        field->resolve();
        EXPECT_EQ(seen(4), picture);
    }
    EXPECT_FALSE(field->chaining);
}

// In the third frame green lands in row 19 while red moves to row 18, and red needs a fourth frame
// to find the landed green beneath it.
TEST_F(CascadeTest, PartsLandOnLandedPartsNeverOnPartsStillFalling) {
    startCascade({"R.........", "..........", "G.........", "..........", ".........."});
    const Picture expected[] = {
        {"..........", "r.........", "..........", "g.........", ".........."},
        {"..........", "..........", "r.........", "..........", "g........."},
        {"..........", "..........", "..........", "r.........", "G........."},
        {"..........", "..........", "..........", "R.........", "G........."},
    };
    for (const Picture& picture : expected) {
        field->resolve();
        EXPECT_EQ(seen(5), picture);
    }
    EXPECT_FALSE(field->chaining);
}

TEST_F(CascadeTest, TheSplitListsPartsByLowestRowThenFromTheLeft) {
    startCascade({"...Y......",  //
                  "C..Y...GG.",  //
                  "......RR..",  //
                  "B.........",  //
                  ".........."});
    field->resolve();
    std::vector<std::pair<int, int>> firstCells;
    for (const Region& part : field->fallingRegions) {
        // The resolve() that split the stack also dropped each part a row, so one is taken off to
        // give the starting cell. Green and red join through column 7 into one part, whose lowest
        // row, 17, puts it second.
        firstCells.emplace_back(part.blocks()[0]->col(), part.blocks()[0]->row() - 1);
    }
    EXPECT_EQ(firstCells, (std::vector<std::pair<int, int>>{{0, 18}, {6, 17}, {0, 16}, {3, 16}}));
}

}  // namespace
