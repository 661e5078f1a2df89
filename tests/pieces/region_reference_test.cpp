// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The flood fill against the plain one that searches its list for every
// visited test: the same blocks in the same order, on many random wells, from
// every cell, for every colour, into empty and into half-filled regions.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pieces/region.h"
#include "support/piece_fixture.h"
#include "support/reference_region.h"
#include "support/test_grid.h"

namespace {

// A block kept in a cell that is not its own, as a cell holds it for a
// moment while a piece overlaps the stack: the visited test then has to find
// the very block in the list.
void misplaceSomeBlocks(Grid& grid, std::minstd_rand& dice) {
    for (int count = static_cast<int>(dice() % 3); count > 0; --count) {
        Block* block = grid[dice() % gridColumns][dice() % gridRows];
        if (block != nullptr) {
            block->setCol(static_cast<int>(dice() % 14) - 2);
            block->setRow(static_cast<int>(dice() % 24) - 2);
        }
    }
}

using RegionReferenceTest = PieceTest;

TEST_F(RegionReferenceTest, FillMatchesTheListSearchingFillEverywhere) {
    std::minstd_rand dice(5);
    for (int well = 0; well < 60; ++well) {
        TestGrid stack(randomPicture(dice, 1, 6, 30));
        if (well % 3 == 0) {
            misplaceSomeBlocks(stack.grid, dice);
        }
        for (int column = -1; column <= gridColumns; ++column) {
            for (int row = -1; row <= gridRows; ++row) {
                for (uint8_t color : {uint8_t{0}, uint8_t{2}, anyColor}) {
                    Region region(&stack.grid);
                    region.identifyRegion(column, row, color);
                    std::vector<Block*> wanted;
                    referenceIdentifyRegion(stack.grid, wanted, column, row, color);
                    ASSERT_EQ(region.blocks(), wanted) << "well " << well << " from (" << column
                                                       << ", " << row << ") colour " << int(color);
                }
            }
        }
    }
}

// Callers fill into regions that already hold blocks, and rely on those
// counting as visited: a second group joins the first without repeating it.
TEST_F(RegionReferenceTest, FillIntoAHalfFilledRegionSkipsWhatItHolds) {
    std::minstd_rand dice(6);
    for (int well = 0; well < 500; ++well) {
        TestGrid stack(randomPicture(dice, 1, 6, 30));
        if (well % 3 == 0) {
            misplaceSomeBlocks(stack.grid, dice);
        }
        Region region(&stack.grid);
        std::vector<Block*> wanted;
        for (int fill = 0; fill < 3; ++fill) {
            const int column = static_cast<int>(dice() % gridColumns);
            const int row = static_cast<int>(dice() % gridRows);
            const uint8_t color = dice() % 2 == 0 ? anyColor : static_cast<uint8_t>(dice() % 6);
            region.identifyRegion(column, row, color);
            referenceIdentifyRegion(stack.grid, wanted, column, row, color);
            ASSERT_EQ(region.blocks(), wanted) << "well " << well << ", fill " << fill;
        }
    }
}

}  // namespace
