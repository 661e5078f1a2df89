// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/quad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound.h"
#include "pieces/block_colors.h"
#include "platform/random_draws.h"
#include "support/piece_fixture.h"
#include "support/quad_maker.h"
#include "support/surface.h"
#include "support/test_grid.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Lists (column, row) in block order with the pivot first, so a comparison also notices two blocks
// that traded places.
Cells cellsOf(const Quad& quad) {
    Cells cells;
    for (int index = 0; index < 4; ++index) {
        cells.emplace_back(quad.block(index).col(), quad.block(index).row());
    }
    return cells;
}

// Reads the pivot's present cell, so it must be called after the move whose sound is expected.
SoundRequest pivotSound(const Quad& quad, int kind) {
    const Block& pivot = quad.block(0);
    return {pivot.color(), pivot.col(), pivot.row(), kind};
}

// The stack's top row is row 2, full from wall to wall.
std::vector<std::string> fullRowTwo() {
    // Pictures are laid in from the bottom: 18 strings in a well of 20 rows put the first one in
    // row 2.
    std::vector<std::string> picture(18, "..........");
    picture[0] = "RRRRRRRRRR";
    return picture;
}

class QuadTest : public PieceTest {
  protected:
    TestGrid well;
};

TEST_F(QuadTest, PieceDrawsShapeThenTheColoursOfBlocksZeroToThree) {
    for (unsigned seed : {1u, 5u, 99u, 2024u}) {
        seedRand(seed);
        // Repeats the draws by hand in the order the constructor must make them: one for the
        // shape, then four for the colours. The 5 passed to the constructor below is the number of
        // colours.
        const int shape = drawRand() % 7;
        int colors[4];
        for (int& color : colors) {
            color = drawRand() % 5;
        }
        const int next = drawRand();
        seedRand(seed);
        const Quad quad(1, 1, &well.grid, 5);
        SCOPED_TRACE(seed);
        EXPECT_EQ(quad.shape(), shape);
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(quad.block(index).color(), colors[index]) << "block " << index;
            EXPECT_EQ(quad.block(index).falling, 1);
        }
        // The same next number shows that making a piece takes exactly five draws; a sixth would
        // shift every later piece of a seeded game.
        EXPECT_EQ(drawRand(), next);
    }
}

TEST_F(QuadTest, ShapesAreLaidOutFromThePivot) {
    // Block 0 is the pivot at (5, 5). Rows grow downwards, so (5, 4) is above it: the bar reaches
    // one cell up and two down.
    const Cells shapes[quadShapes] = {
        {{5, 5}, {5, 4}, {5, 6}, {5, 7}},  // bar
        {{5, 5}, {5, 4}, {5, 6}, {6, 6}},  // L
        {{5, 5}, {5, 4}, {5, 6}, {4, 6}},  // J
        {{5, 5}, {4, 5}, {6, 5}, {5, 6}},  // T
        {{5, 5}, {6, 5}, {6, 6}, {5, 6}},  // square
        {{5, 5}, {5, 4}, {4, 5}, {4, 6}},  // step, left side lower
        {{5, 5}, {5, 4}, {6, 5}, {6, 6}},  // step, right side lower
    };
    for (uint8_t shape = 0; shape < quadShapes; ++shape) {
        const auto quad = makeQuadOf(shape, 5, 5, &well.grid);
        EXPECT_EQ(cellsOf(*quad), shapes[shape]) << "shape " << int(shape);
    }
}

TEST_F(QuadTest, MoveToShiftsTheWholePieceSilentlyEvenOntoTheStack) {
    TestGrid stack(fullRowTwo());
    auto quad = makeQuadOf(1, 1, 1, &stack.grid);
    quad->moveTo(5, 0);
    EXPECT_EQ(cellsOf(*quad), (Cells{{5, 0}, {5, -1}, {5, 1}, {6, 1}}));
    // Puts the pivot into the full row 2: moveTo does not test for collisions, so a caller that
    // needs a free place must check for itself.
    quad->moveTo(2, 2);
    EXPECT_EQ(cellsOf(*quad), (Cells{{2, 2}, {2, 1}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(sounds.requests().empty());
}

TEST_F(QuadTest, SidewaysMovesAreAllOrNothingAndClickOnlyWhenTheyStand) {
    // The column of two red blocks fills (2, 18) and (2, 19).
    TestGrid stack({"..R.......", "..R......."});
    struct Case {
        uint8_t shape;
        int column, row;
        bool left;
        int newPivotColumn;  // the pivot's column after the move
    };
    // A bar with its pivot in row 16 covers rows 15 to 18, so only its lowest block touches the
    // stack, and that one is enough to refuse the whole move.
    const Case cases[] = {
        {0, 0, 10, true, 0},   // bar against the left wall
        {0, 9, 10, false, 9},  // bar against the right wall
        {0, 3, 16, true, 3},   // bottom of the bar next to the stack
        {0, 1, 16, false, 1},  // the same from the other side
        {3, 5, 10, true, 4},  {3, 5, 10, false, 6},
        {4, 8, 10, false, 8},  // square: its right column is already column 9
    };
    for (const Case& c : cases) {
        auto quad = makeQuadOf(c.shape, c.column, c.row, &stack.grid);
        Cells expected = cellsOf(*quad);
        for (auto& cell : expected) {
            // The shift is 0 for a refused move and one column otherwise, the same for all four
            // blocks.
            cell.first += c.newPivotColumn - c.column;
        }
        // Each case must start with an empty list, or the clicks of earlier cases would be
        // counted.
        sounds.clear();
        if (c.left) {
            quad->moveLeft();
        } else {
            quad->moveRight();
        }
        SCOPED_TRACE(testing::Message() << "shape " << int(c.shape) << " at column " << c.column
                                        << (c.left ? " left" : " right"));
        EXPECT_EQ(cellsOf(*quad), expected);
        if (c.newPivotColumn == c.column) {
            EXPECT_TRUE(sounds.requests().empty());
        } else {
            // The click carries the pivot's new column, not the one it left.
            EXPECT_EQ(sounds.requests(), (std::vector<SoundRequest>{pivotSound(
                                             *quad, c.left ? soundMoveLeft : soundMoveRight)}));
        }
    }
}

TEST_F(QuadTest, BarAgainstTheWallsIsKickedOneColumnOrRefused) {
    struct Case {
        int pivotColumn;
        bool clockwise;
        Cells cells;             // empty: refused, nothing moves
        std::vector<int> kinds;  // every sound request, in order
    };
    // In column 0 a counter-clockwise turn puts one block at column -1, and one step to the right
    // makes room. A clockwise turn would reach column -2, which a single step cannot mend, so it
    // is refused. Column 9 is the mirror image.
    const Case cases[] = {
        {0, true, {}, {}},
        {0, false, {{1, 5}, {0, 5}, {2, 5}, {3, 5}}, {soundMoveRight, soundTurnCounterClockwise}},
        {9, false, {}, {}},
        {9, true, {{8, 5}, {9, 5}, {7, 5}, {6, 5}}, {soundMoveLeft, soundTurnClockwise}},
    };
    for (const Case& c : cases) {
        auto quad = makeQuadOf(0, c.pivotColumn, 5, &well.grid);
        const Cells before = cellsOf(*quad);
        sounds.clear();
        if (c.clockwise) {
            quad->rotateClockwise();
        } else {
            quad->rotateCounterClockwise();
        }
        SCOPED_TRACE(testing::Message() << "pivot in column " << c.pivotColumn
                                        << (c.clockwise ? " clockwise" : " counter-clockwise"));
        // A refused turn must also take back any trial step, so the cells are compared with those
        // from before.
        EXPECT_EQ(cellsOf(*quad), c.cells.empty() ? before : c.cells);
        EXPECT_EQ(sounds.kinds(), c.kinds);
        for (const SoundRequest& request : sounds.requests()) {
            // The kick's sound and the turn's sound both name the pivot's final cell; the turn
            // itself does not move the pivot.
            EXPECT_EQ(request, pivotSound(*quad, request.kind));
        }
    }
}

TEST_F(QuadTest, TurnOntoTheStackIsRefusedWithoutKick) {
    TestGrid stack({"....R.....", "....R....."});
    // The foot's offset (1, 1) turns into (-1, 1), which is (4, 18). One step to the right would
    // make room, but only walls kick a piece, so the turn is refused.
    auto quad = makeQuadOf(1, 5, 17, &stack.grid);  // L: its foot would turn onto (4, 18)
    const Cells before = cellsOf(*quad);
    quad->rotateClockwise();
    EXPECT_EQ(cellsOf(*quad), before);
    EXPECT_TRUE(sounds.requests().empty());
}

TEST_F(QuadTest, BarTurnedTwiceStandsOneRowHigher) {
    auto quad = makeQuadOf(0, 5, 5, &well.grid);
    quad->rotateClockwise();
    // The pivot is not in the bar's middle, so two turns do not give back the same cells: rows 4
    // to 7 become rows 3 to 6.
    EXPECT_EQ(cellsOf(*quad), (Cells{{5, 5}, {6, 5}, {4, 5}, {3, 5}}));
    quad->rotateClockwise();
    EXPECT_EQ(cellsOf(*quad), (Cells{{5, 5}, {5, 6}, {5, 4}, {5, 3}}));
    EXPECT_EQ(sounds.kinds(), (std::vector<int>{soundTurnClockwise, soundTurnClockwise}));
}

TEST_F(QuadTest, SquareTradesCellsSoOnlyItsColoursTurn) {
    const Cells made = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    // Clockwise, each block takes the cell of the next one, and block 3 that of block 0. The
    // square covers the same four cells throughout, so no turn can collide.
    const Cells afterClockwise = {{6, 5}, {6, 6}, {5, 6}, {5, 5}};
    const Cells afterCounterClockwise = {{5, 6}, {5, 5}, {6, 5}, {6, 6}};
    for (bool clockwise : {true, false}) {
        auto quad = makeQuadOf(squareShape, 5, 5, &well.grid);
        for (int turn = 1; turn <= 4; ++turn) {
            if (clockwise) {
                quad->rotateClockwise();
            } else {
                quad->rotateCounterClockwise();
            }
            if (turn == 1) {
                EXPECT_EQ(cellsOf(*quad), clockwise ? afterClockwise : afterCounterClockwise);
            }
        }
        // Four turns in either direction bring every block home, and none of them makes a sound.
        EXPECT_EQ(cellsOf(*quad), made);
    }
    EXPECT_TRUE(sounds.requests().empty());
}

TEST_F(QuadTest, FallMovesOneRowUntilTheFloorThenStoresTheBlocks) {
    auto quad = makeQuadOf(1, 4, 15, &well.grid);
    EXPECT_EQ(quad->fall(), quadMoved);
    EXPECT_EQ(cellsOf(*quad), (Cells{{4, 16}, {4, 15}, {4, 17}, {5, 17}}));
    EXPECT_EQ(quad->fall(), quadMoved);
    EXPECT_EQ(quad->fall(), quadMoved);
    // The lowest blocks already stand in row 19, so this fall moves nothing: it hands the blocks
    // to the grid where they are.
    EXPECT_EQ(quad->fall(), quadStored);
    EXPECT_EQ(cellsOf(*quad), (Cells{{4, 18}, {4, 17}, {4, 19}, {5, 19}}));
    for (int index = 0; index < 4; ++index) {
        const Block& block = quad->block(index);
        // Compares addresses: the grid holds the piece's own blocks, not copies of them.
        EXPECT_EQ(well.grid[block.col()][block.row()], &block);
        EXPECT_EQ(block.falling, 0);
    }
    const char letters[] = "RGBYC";
    std::string bottom = "....";
    // The colours were drawn at random, so the expected picture is put together from blocks 2 and
    // 3, which lie at columns 4 and 5. It has to be done before the piece is gone.
    bottom += letters[quad->block(2).color()];
    bottom += letters[quad->block(3).color()];
    bottom += "....";
    // Destroying a stored piece must not destroy its blocks, which from then on belong to the
    // grid.
    quad.reset();  // the grid keeps the blocks
    EXPECT_EQ(well.bottomRows(1)[0], bottom);
    EXPECT_TRUE(sounds.requests().empty());
}

TEST_F(QuadTest, FirstFallOntoABlockedRowStrandsShapesThatReachAboveThePivot) {
    struct Case {
        uint8_t shape;
        int result;
    };
    // With the pivot in row 0, the T and the square have no block above it and can be stored. The
    // other five have a block in row -1, for which the grid has no cell.
    const Case cases[] = {{0, quadStranded}, {1, quadStranded}, {2, quadStranded}, {3, quadStored},
                          {4, quadStored},   {5, quadStranded}, {6, quadStranded}};
    for (const Case& c : cases) {
        TestGrid stack(fullRowTwo());
        auto quad = makeQuadOf(c.shape, 1, 1, &stack.grid);
        quad->moveTo(5, 0);
        SCOPED_TRACE(testing::Message() << "shape " << int(c.shape));
        EXPECT_EQ(quad->fall(), c.result);
        // Starts below the well's last row, so the first block compared always replaces it.
        int top = gridRows;
        for (int index = 0; index < 4; ++index) {
            const Block& block = quad->block(index);
            top = std::min(top, block.row());
            EXPECT_EQ(block.falling, 0);
            // The row is tested first because a stranded block may stand at row -1, where indexing
            // the grid would read outside it.
            const bool inGrid = block.row() >= 0 && stack.grid[block.col()][block.row()] == &block;
            // Stranding is all or nothing too: even the blocks that are inside the well stay out
            // of the grid.
            EXPECT_EQ(inGrid, c.result == quadStored) << "block " << index;
        }
        EXPECT_EQ(top, c.result == quadStored ? 0 : -1);
    }
}

TEST_F(QuadTest, LandingOverTheStackCrushesTheBlockItCovers) {
    TestGrid stack({".....G....", ".....G...."});
    // The square already covers the upper green block, and the lower one at (5, 19) stops its
    // fall, so it is stored without moving.
    auto quad = makeQuadOf(squareShape, 5, 17, &stack.grid);  // overlaps (5, 18)
    sounds.clear();
    EXPECT_EQ(quad->fall(), quadStored);
    // Block 3 takes the cell over from the green block; the green one beneath it stays.
    EXPECT_EQ(stack.grid[5][18], &quad->block(3));
    EXPECT_EQ(stack.grid[5][17], &quad->block(0));
    EXPECT_EQ(stack.grid[5][19]->color(), 1);
    // The covered green block leaves the well audibly, like any destroyed block.
    EXPECT_EQ(sounds.requests(), (std::vector<SoundRequest>{{1, 5, 18, soundShatter}}));
}

TEST_F(QuadTest, BurstThrowsThirtySparksPerBlock) {
    auto quad = makeQuadOf(3, 5, 5, &well.grid);
    quad->burst();
    EXPECT_EQ(particles.size(), 120u);
    // The blocks burst in index order, so the first spark comes from the pivot and the last from
    // block 3, one row further down.
    EXPECT_EQ(particles.front()->x, 5 * 32 + 16);
    EXPECT_EQ(particles.back()->x, 5 * 32 + 16);
    EXPECT_EQ(particles.back()->y, 6 * 32 + 16);
}

TEST_F(QuadTest, PreviewPaintsExactlyTheFourBlocks) {
    auto quad = makeQuadOf(1, 1, 1, &well.grid);
    SurfacePtr preview = makeSurface(96, 128);
    SurfacePtr expected = makeSurface(96, 128);
    // With false the piece is drawn without drop guides, so the result must match four plain block
    // draws.
    quad->display(preview.get(), false);
    for (int index = 0; index < 4; ++index) {
        quad->block(index).draw(expected.get());
    }
    EXPECT_EQ(litPixels(preview.get()), 4 * 30 * 30);
    // Compares all 128 rows by their pitch, which also catches a stray pixel outside the blocks.
    EXPECT_EQ(std::memcmp(preview->pixels, expected->pixels, 128 * preview->pitch), 0);
}

TEST_F(QuadTest, InTheFieldDropGuidesRunFromEachBlockToTheBottom) {
    auto quad = makeQuadOf(3, 5, 10, &well.grid);  // T: (4, 10), (5, 10), (6, 10), (5, 11)
    SurfacePtr field = makeSurface(320, 640);
    quad->display(field.get(), true);
    auto guide = [&](int index) {
        const SDL_Color& color = blockColors[quad->block(index).color()];
        // Masking with 8 leaves a very dark shade of the block's colour: a component of 255
        // becomes 8 and one of 0 stays 0.
        return Rgb{color.r & 8, color.g & 8, color.b & 8};
    };
    EXPECT_EQ(colorAt(field.get(), 4 * 32 + 10, 639), guide(1));
    // Checked two rows below block 2, at the guide's leftmost pixel; 639 in the other checks is
    // the last pixel row of the field.
    EXPECT_EQ(colorAt(field.get(), 6 * 32, 12 * 32), guide(2));
    EXPECT_EQ(colorAt(field.get(), 5 * 32 + 31, 639), guide(3));  // block 3 covers block 0's
    EXPECT_EQ(colorAt(field.get(), 4 * 32, 10 * 32), guide(1));   // under the block's edge
    // One pixel above the block's cell the guide has not begun, and the next two checks show that
    // it does not spill into the neighbouring columns.
    EXPECT_EQ(colorAt(field.get(), 4 * 32, 10 * 32 - 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(colorAt(field.get(), 3 * 32 + 31, 639), (Rgb{0, 0, 0}));
    EXPECT_EQ(colorAt(field.get(), 7 * 32, 639), (Rgb{0, 0, 0}));
    const SDL_Color& pivot = blockColors[quad->block(0).color()];
    // The blocks are painted over the guides, so the pivot's centre shows the usual 225 and not
    // the dim shade.
    EXPECT_EQ(colorAt(field.get(), 5 * 32 + 16, 10 * 32 + 16),
              (Rgb{pivot.r ? 225 : 0, pivot.g ? 225 : 0, pivot.b ? 225 : 0}));
}

}  // namespace
