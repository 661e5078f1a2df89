// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/block.h"

#include <gtest/gtest.h>

#include "platform/random_draws.h"
#include "support/piece_fixture.h"
#include "support/surface.h"
#include "support/test_grid.h"

namespace {

using BlockTest = PieceTest;

// Colour indices as Block takes them, matching the letters R, B, Y and C of the grid pictures; G,
// index 1, is not needed here.
constexpr uint8_t red = 0;
constexpr uint8_t blue = 2;
constexpr uint8_t yellow = 3;
constexpr uint8_t cyan = 4;

TEST_F(BlockTest, CollisionCodesTestWallsThenFloorThenCell) {
    // A single string fills the bottom row, so the red block lies at column 4, row 19.
    TestGrid stack({"....R....."});
    struct Case {
        int column;
        int row;
        int code;
    };
    // Where two answers are possible the wall wins: (-1, 25) is both left of the well and below
    // its floor, and gives collisionLeftWall. Rows above the top are free between the walls, so a
    // negative row must not be used to index the grid.
    const Case cases[] = {
        {-1, 5, collisionLeftWall},  {-1, 25, collisionLeftWall},  {-1, -1, collisionLeftWall},
        {10, 5, collisionRightWall}, {10, 20, collisionRightWall}, {0, 19, collisionFree},
        {0, 20, collisionBlocked},   {4, 19, collisionBlocked},    {4, 18, collisionFree},
        {9, 0, collisionFree},       {3, -1, collisionFree},       {4, -3, collisionFree},
    };
    for (const Case& c : cases) {
        const Block block(c.column, c.row, red);
        EXPECT_EQ(block.collides(stack.grid), c.code) << "at (" << c.column << ", " << c.row << ")";
    }
}

// A blocked fall does not undo itself: the block has already moved into the occupied cell, and the
// caller must call rise to bring it back.
TEST_F(BlockTest, FallReportsBlockedAndStaysInTheBlockedCell) {
    TestGrid stack({"....R....."});
    Block free(4, 17, red);
    EXPECT_FALSE(free.fall(stack.grid));
    EXPECT_TRUE(free.isAt(4, 18));
    EXPECT_TRUE(free.fall(stack.grid));
    EXPECT_TRUE(free.isAt(4, 19));
    free.rise();
    EXPECT_TRUE(free.isAt(4, 18));
    Block floor(0, 19, red);
    EXPECT_TRUE(floor.fall(stack.grid));
    // Row 20 lies just below the last row, 19, so for a moment the block is outside the grid.
    EXPECT_EQ(floor.row(), 20);
}

TEST_F(BlockTest, QuarterTurnsAboutAPivot) {
    struct Case {
        int column, row;
        bool counterClockwise;
        int newColumn, newRow;
    };
    // Rows grow downwards, so a clockwise turn takes an offset (dx, dy) from the pivot to (-dy,
    // dx). From (7, 3) about (5, 5) the offset (2, -2) becomes (2, 2), which is (7, 7).
    const Case cases[] = {
        {6, 5, false, 5, 6}, {5, 4, false, 6, 5}, {6, 5, true, 5, 4},
        {5, 6, true, 6, 5},  {7, 3, false, 7, 7}, {4, 5, false, 5, 4},
    };
    for (const Case& c : cases) {
        Block block(c.column, c.row, red);
        block.rotateAbout(5, 5, c.counterClockwise);
        SCOPED_TRACE(testing::Message() << "from (" << c.column << ", " << c.row << ")");
        EXPECT_TRUE(block.isAt(c.newColumn, c.newRow))
            << "at (" << block.col() << ", " << block.row() << ")";
        // The opposite turn must restore the cell exactly, and the pixel rectangle must follow at
        // 32 pixels a cell.
        block.rotateAbout(5, 5, !c.counterClockwise);
        EXPECT_TRUE(block.isAt(c.column, c.row));
        EXPECT_EQ(block.rect.x, c.column * 32);
        EXPECT_EQ(block.rect.y, c.row * 32);
    }
}

TEST_F(BlockTest, RedBlockBrightensRingByRingTowardsItsCentre) {
    SurfacePtr surface = makeSurface(64, 64);
    Block block(0, 0, red);
    block.draw(surface.get());
    struct Case {
        int x, y, red;
    };
    // Brightness is 15 times the distance to the nearest edge of the tile. Pixel (14, 14) is 14
    // in, giving 210; (16, 16) is only 15 from the far edge, giving 225.
    const Case cases[] = {{0, 0, 0},     {31, 31, 0},   {1, 1, 15},    {30, 30, 15},
                          {14, 14, 210}, {15, 15, 225}, {16, 16, 225}, {16, 1, 15},
                          {1, 16, 15},   {32, 32, 0},   {0, 16, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(colorAt(surface.get(), c.x, c.y), (Rgb{c.red, 0, 0}))
            << "at (" << c.x << ", " << c.y << ")";
    }
    // The outermost ring stays dark, which leaves 30 by 30 of the 32 by 32 pixels lit.
    EXPECT_EQ(litPixels(surface.get()), 30 * 30);
    EXPECT_EQ(block.rect.x, 0);
    EXPECT_EQ(block.rect.w, 32);
}

TEST_F(BlockTest, OutermostRingKeepsWhatWasBeneathUnlessHighlighted) {
    SurfacePtr surface = makeSurface(32, 32);
    // On black, a ring left unpainted and a ring painted black would look the same; grey tells
    // them apart.
    const Uint32 grey = SDL_MapRGB(surface->format, 77, 77, 77);
    SDL_FillRect(surface.get(), nullptr, grey);
    Block block(0, 0, red);
    block.draw(surface.get());
    EXPECT_EQ(colorAt(surface.get(), 0, 0), (Rgb{77, 77, 77}));
    // Highlighting changes only the outermost ring, to full 255; the rings inside keep their
    // shades.
    block.highlight();
    block.draw(surface.get());
    EXPECT_EQ(colorAt(surface.get(), 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorAt(surface.get(), 31, 17), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorAt(surface.get(), 1, 1), (Rgb{15, 0, 0}));
    EXPECT_EQ(colorAt(surface.get(), 14, 14), (Rgb{210, 0, 0}));
    EXPECT_EQ(colorAt(surface.get(), 16, 16), (Rgb{225, 0, 0}));
}

TEST_F(BlockTest, CentreHasEveryFullComponentAt225) {
    SurfacePtr surface = makeSurface(96, 32);
    Block(1, 0, yellow).draw(surface.get());
    Block(2, 0, cyan).draw(surface.get());
    EXPECT_EQ(colorAt(surface.get(), 32 + 16, 16), (Rgb{225, 225, 0}));
    EXPECT_EQ(colorAt(surface.get(), 64 + 15, 15), (Rgb{0, 225, 225}));
    // Three pixels in from the edge, each full component stands at 3 * 15 = 45.
    EXPECT_EQ(colorAt(surface.get(), 64 + 3, 3), (Rgb{0, 45, 45}));
}

TEST_F(BlockTest, BlockOffTheSurfacePaintsNothing) {
    SurfacePtr surface = makeSurface(64, 64);
    Block above(1, -1, red);
    Block below(0, 2, red);
    // Lit, so that even the outermost ring would show if anything were painted.
    above.highlight();
    above.draw(surface.get());
    below.draw(surface.get());
    EXPECT_EQ(litPixels(surface.get()), 0);
    // SDL's blits write the clipped area back into the destination rectangle they are given, so
    // the block's own must come through unclipped.
    EXPECT_EQ(above.rect.y, -32);
    EXPECT_EQ(above.rect.h, 32);
}

// What shatter takes from drawRand(): a fresh roll before every test of the
// spark counter, and each spark's own two draws in between.
int replayShatterDraws() {
    // The limit is rolled anew on each pass, so n sparks cost 3n + 1 draws, and at most 29 can
    // fly. Keeping one roll for the whole loop would throw the random sequence out of step.
    int sparks = 0;
    while (sparks < drawRand() % 30) {
        drawRand();
        drawRand();
        ++sparks;
    }
    return sparks;
}

TEST_F(BlockTest, ShatterPlaysOneNoteThrowsSparksAndRollsOnceMore) {
    // Searches for a seed whose very first roll stops the loop, so that the case without a spark
    // is certain to be tried.
    unsigned noSparkSeed = 0;
    for (unsigned seed = 1; noSparkSeed == 0; ++seed) {
        seedRand(seed);
        if (drawRand() % 30 == 0) {
            noSparkSeed = seed;
        }
    }
    for (unsigned seed : {1u, 2u, 3u, 42u, 1234u, noSparkSeed}) {
        seedRand(seed);
        const int sparks = replayShatterDraws();
        // The draw that follows the replay; after the real shatter the same number must come next,
        // which shows that both took equally many draws.
        const int next = drawRand();
        sounds.clear();
        seedRand(seed);
        (new Block(3, 7, blue))->shatter();
        SCOPED_TRACE(seed);
        EXPECT_EQ(static_cast<int>(particles.size()), sparks);
        EXPECT_LT(sparks, 30);
        EXPECT_EQ(drawRand(), next);
        EXPECT_EQ(sounds.requests(), (std::vector<SoundRequest>{{blue, 3, 7, 0}}));
        for (const Particle* spark : particles) {
            // The sparks start at the cell's corner, 3 * 32 and 7 * 32, unlike those of burst,
            // which start at its centre.
            EXPECT_EQ(spark->x, 96);
            EXPECT_EQ(spark->y, 224);
        }
        // Empties the shared list, or the next seed's count would include these sparks.
        drainParticles();
    }
}

TEST_F(BlockTest, BurstThrowsThirtyBouncySparksFromTheCentreSilently) {
    Block block(3, 7, yellow);
    block.burst();
    EXPECT_EQ(particles.size(), 30u);
    for (const Particle* spark : particles) {
        // The cast succeeds only for a BouncyParticle, so it checks the kind of spark and not just
        // the number.
        EXPECT_NE(dynamic_cast<const BouncyParticle*>(spark), nullptr);
        EXPECT_EQ(spark->x, 3 * 32 + 16);
        EXPECT_EQ(spark->y, 7 * 32 + 16);
        EXPECT_EQ(spark->color.red, 255);
        EXPECT_EQ(spark->color.blue, 0);
    }
    EXPECT_TRUE(sounds.requests().empty());
    // Unlike a fall or a turn, a burst leaves the block where it was.
    EXPECT_TRUE(block.isAt(3, 7));
}

}  // namespace
