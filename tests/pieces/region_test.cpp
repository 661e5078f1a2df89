// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/region.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/piece_fixture.h"
#include "support/test_grid.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// These match the letters R and G in the pictures, as the fills below show; the last test uses 3
// for Y.
constexpr uint8_t red = 0;
constexpr uint8_t green = 1;

// Reads each block's own column and row rather than the grid, so it also works on lifted blocks.
// List order is kept, so comparing the result checks the fill order too. A null entry would be
// dereferenced.
Cells cellsOf(const Region& region) {
    Cells cells;
    for (const Block* block : region.blocks()) {
        cells.emplace_back(block->col(), block->row());
    }
    return cells;
}

using RegionTest = PieceTest;

// Row 19 is the floor, so nothing lies below or above the start at (1, 19); the left neighbour
// comes next, then the right.
TEST_F(RegionTest, FillGoesBelowAboveLeftRightDepthFirst) {
    TestGrid stack({"RRR......."});
    Region region(&stack.grid);
    region.identifyRegion(1, 19, red);
    EXPECT_EQ(cellsOf(region), (Cells{{1, 19}, {0, 19}, {2, 19}}));
}

TEST_F(RegionTest, AnyColourFollowsEveryBlockAColourOnlyItsOwn) {
    TestGrid stack({".G........",  //
                    "RGB.R.....", "...R......"});
    struct Case {
        int column, row;
        uint8_t color;
        Cells cells;
    };
    // The pictures fill rows 17 to 19. From (0, 18) the fill steps right to (1, 18), goes up to
    // (1, 17) before trying (2, 18), and stops there because (3, 18) is empty.
    const Case cases[] = {
        {0, 18, anyColor, {{0, 18}, {1, 18}, {1, 17}, {2, 18}}},
        {1, 18, green, {{1, 18}, {1, 17}}},
        {1, 18, red, {}},        // the start block has another colour
        {3, 18, anyColor, {}},   // empty cell
        {-1, 18, anyColor, {}},  // outside the grid
        {10, 19, anyColor, {}},
        {4, 20, anyColor, {}},
        {4, 18, red, {{4, 18}}},  // touches (3, 19) only at a corner
        {3, 19, anyColor, {{3, 19}}},
    };
    for (const Case& c : cases) {
        // A fresh region for each case, since blocks already held would be skipped.
        Region region(&stack.grid);
        region.identifyRegion(c.column, c.row, c.color);
        EXPECT_EQ(cellsOf(region), c.cells)
            << "from (" << c.column << ", " << c.row << ") colour " << int(c.color);
    }
}

TEST_F(RegionTest, FillingTheSameGroupAgainAddsNothing) {
    TestGrid stack({"GG........", ".GG......."});
    Region region(&stack.grid);
    region.identifyRegion(0, 18, green);
    ASSERT_EQ(region.size(), 4u);
    // Both starts are blocks the region already holds, one by its own colour and one by any, so
    // the count stays at four.
    region.identifyRegion(2, 19, green);
    region.identifyRegion(0, 18, anyColor);
    EXPECT_EQ(region.size(), 4u);
    // Clearing forgets the list only; the grid keeps its blocks.
    region.clear();
    EXPECT_EQ(region.size(), 0u);
    EXPECT_NE(stack.grid[0][18], nullptr);
}

TEST_F(RegionTest, CopiesShareTheBlocksAndOwnNone) {
    TestGrid stack({"RR........"});
    Region region(&stack.grid);
    region.identifyRegion(0, 19, red);
    {
        // The copy dies at the end of this scope, and the blocks must outlive both it and the
        // clearing below.
        const Region copy = region;
        EXPECT_EQ(copy.blocks(), region.blocks());
    }
    region.clear();
    EXPECT_EQ(stack.bottomRows(1), (std::vector<std::string>{"RR........"}));
}

TEST_F(RegionTest, LiftEmptiesOnlyCellsHoldingTheRegionsOwnBlocks) {
    TestGrid stack({"R.R......."});
    Block stranger(0, 19, green);  // stands on a cell that holds another block
    Block loner(1, 19, green);     // stands on an empty cell
    Region region(&stack.grid);
    region.append(&stranger);
    region.append(&loner);
    region.append(stack.grid[2][19]);
    // Saved before the lift, which sets the cell to null.
    Block* lifted = stack.grid[2][19];
    region.lift();
    EXPECT_EQ(stack.bottomRows(1), (std::vector<std::string>{"R........."}));
    EXPECT_EQ(stack.grid[1][19], nullptr);
    stack.grid[2][19] = lifted;  // back to the grid, which owns it
}

TEST_F(RegionTest, LiftedBlockFallsToTheFloorThenLands) {
    TestGrid stack({"...G......", "..........", ".........."});
    Region region(&stack.grid);
    region.identifyRegion(3, 17, anyColor);
    region.lift();
    // While falling, only the blocks' own rows change, 17 to 18 to 19. The grid stays empty until
    // the call that finds no room, which moves nothing and writes the blocks back.
    EXPECT_EQ(region.fall(), regionMoved);
    EXPECT_EQ(cellsOf(region), (Cells{{3, 18}}));
    EXPECT_EQ(region.fall(), regionMoved);
    EXPECT_EQ(cellsOf(region), (Cells{{3, 19}}));
    EXPECT_EQ(stack.bottomRows(3), (std::vector<std::string>(3, "..........")));
    EXPECT_EQ(region.fall(), regionLanded);
    EXPECT_EQ(cellsOf(region), (Cells{{3, 19}}));
    EXPECT_EQ(stack.bottomRows(3),
              (std::vector<std::string>{"..........", "..........", "...G......"}));
}

TEST_F(RegionTest, RegionMovesOnlyWhenEveryBlockIsFree) {
    TestGrid stack({"GG........",  //
                    "..........", ".R........"});
    Region region(&stack.grid);
    region.identifyRegion(0, 17, green);
    region.lift();
    EXPECT_EQ(region.fall(), regionMoved);
    // Both blocks now stand in row 18. The cell below (0, 18) is free, but the red block at (1,
    // 19) holds back the whole region.
    EXPECT_EQ(region.fall(), regionLanded);
    EXPECT_EQ(stack.bottomRows(3), (std::vector<std::string>{"..........",  //
                                                             "GG........", ".R........"}));
}

TEST_F(RegionTest, RegionRestingOnTheStackLandsAtOnceWhereItStood) {
    TestGrid stack({"..G.......", "..RR......"});
    Region region(&stack.grid);
    region.identifyRegion(2, 18, green);
    region.lift();
    EXPECT_EQ(region.fall(), regionLanded);
    EXPECT_EQ(stack.bottomRows(2), (std::vector<std::string>{"..G.......", "..RR......"}));
}

TEST_F(RegionTest, InvalidRegionDoesNotMoveAndCountsAsLanded) {
    TestGrid stack;
    Region empty(&stack.grid);
    EXPECT_TRUE(empty.isValid());
    // With no block to be stopped, an empty region reports a move, not a landing.
    EXPECT_EQ(empty.fall(), regionMoved);

    // One past the last column, 9; the next block is one past the last row, 19.
    Block beyond(10, 3, red);
    Block below(2, 20, red);
    // The cast gives the list a single element type; a bare nullptr beside Block pointers would
    // not compile.
    for (Block* outside : {static_cast<Block*>(nullptr), &beyond, &below}) {
        Region region(&stack.grid);
        Block inside(4, 4, red);
        // The good block goes in first, so a fall that moved blocks before checking them all would
        // be caught. Landing here must not write it into the grid either.
        region.append(&inside);
        region.append(outside);
        EXPECT_FALSE(region.isValid());
        EXPECT_EQ(region.fall(), regionLanded);
        EXPECT_TRUE(inside.isAt(4, 4));
        EXPECT_EQ(stack.grid[4][4], nullptr);
    }
}

TEST_F(RegionTest, ShatteringAGroupOfFivePlaysFiveNotesInFillOrder) {
    TestGrid stack({"..Y.......",  //
                    "YYYYR....."});
    Region region(&stack.grid);
    region.identifyRegion(2, 19, 3);
    ASSERT_EQ(region.size(), 5u);
    region.shatter();
    EXPECT_EQ(region.size(), 0u);
    EXPECT_EQ(stack.bottomRows(2), (std::vector<std::string>{"..........", "....R....."}));
    // The middle numbers are column and row: the start (2, 19), above it (2, 18), then left to (1,
    // 19) and (0, 19), and last the right neighbour (3, 19).
    const std::vector<SoundRequest> notes = {
        {3, 2, 19, 0}, {3, 2, 18, 0}, {3, 1, 19, 0}, {3, 0, 19, 0}, {3, 3, 19, 0}};
    EXPECT_EQ(sounds.requests(), notes);
}

}  // namespace
