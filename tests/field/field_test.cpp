// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/field.h"

#include <gtest/gtest.h>

#include <cstring>

#include "field/row_sweep.h"
#include "pieces/block_colors.h"
#include "platform/random_draws.h"
#include "support/field_fixture.h"
#include "support/quad_maker.h"
#include "support/surface.h"
#include "support/test_grid.h"

namespace {

using FieldStateTest = FieldTest;

// Checks a field's starting state, its reset and what it draws. The state tests compare a new
// field with values worked out from the same random seed, or make a field busy and ask
// getField(true) for a fresh one. The drawing tests render to a surface in memory and compare it
// with one painted step by step in the expected order, or read single pixels. A cell is 32 pixels
// square, so cell (4, 19) starts at pixel (128, 608).
TEST_F(FieldStateTest, ANewFieldDealsThePreviewPieceAndWaitsForItsFirstStep) {
    seedRand(77);
    const int shape = drawRand() % 7;
    int colors[4];
    for (int& color : colors) {
        color = drawRand() % 5;
    }
    // Seeding again replays the draws, so the new field must take the shape first and then the
    // four colours in block order; an extra draw ahead of them would shift them all.
    seedRand(77);
    const Field fresh;
    EXPECT_EQ(fresh.nextQuad->shape(), shape);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(fresh.nextQuad->block(index).color(), colors[index]);
    }
    EXPECT_EQ(fresh.nextQuad->block(0).col(), 1);
    EXPECT_EQ(fresh.nextQuad->block(0).row(), 1);
    EXPECT_EQ(fresh.currentQuad, nullptr);
    EXPECT_TRUE(fresh.needNewQuad);
    EXPECT_EQ(fresh.speed, 20u);
    EXPECT_EQ(fresh.colorCount, 5);
    EXPECT_TRUE(fresh.splitPending);
}

TEST_F(FieldStateTest, ResetReplacesABusyFieldWithOneAtRest) {
    Field* old = getField(false);
    layPicture(old->grid, {"RRRRRRRRRR", "GB.GB.GB.G"});
    old->currentQuad = makeQuadOf(3, 5, 5, &old->grid);
    old->sweeping = true;
    old->chainCount = 3;
    // The sweep's column and marked rows live outside the Field object, so replacing the object is
    // not enough: the reset has to clear them too.
    sweepColumn = 4;
    markedRows[18] = true;
    Region part(&old->grid);
    part.identifyRegion(0, 19, anyColor);
    // Lifting takes the part's blocks out of the grid, leaving the list of falling parts to hold
    // them.
    part.lift();
    old->fallingRegions.push_back(part);

    Field* fresh = getField(true);
    EXPECT_EQ(getField(false), fresh);
    EXPECT_FALSE(fresh->sweeping);
    EXPECT_FALSE(fresh->chaining);
    EXPECT_EQ(fresh->chainCount, 0);
    EXPECT_TRUE(fresh->fallingRegions.empty());
    EXPECT_EQ(sweepColumn, 0);
    EXPECT_EQ(markedRows, (std::array<bool, gridRows>{}));
    EXPECT_EQ(pictureOf(fresh->grid, 20), std::vector<std::string>(20, ".........."));
}

TEST_F(FieldStateTest, ThePieceAndItsGuidesGoUnderTheStack) {
    lay({"....R....."});
    field->currentQuad = makeQuadOf(3, {2, 2, 2, 2}, 5, 10, &field->grid);  // blue T
    SurfacePtr panel = makeSurface(320, 640);
    field->display(panel.get());
    SurfacePtr expected = makeSurface(320, 640);
    // Painting order decides what shows: the piece and its guides go first, then the red block
    // covers the guide in column 4, one of the columns the T spans.
    field->currentQuad->display(expected.get(), true);
    field->grid[4][19]->draw(expected.get());
    EXPECT_EQ(std::memcmp(panel->pixels, expected->pixels, 640 * panel->pitch), 0);
    // The guide runs under the red block but its ring 1 shows red, not the guide.
    EXPECT_EQ(colorAt(panel.get(), 4 * 32 + 1, 19 * 32 + 1), (Rgb{15, 0, 0}));
    EXPECT_EQ(colorAt(panel.get(), 4 * 32 + 1, 18 * 32 + 1), (Rgb{0, 0, 8}));
}

TEST_F(FieldStateTest, FallingPartsAreDrawnOnlyDuringACascade) {
    lay({"R.........", ".........."});
    Region part(&field->grid);
    part.identifyRegion(0, 18, anyColor);
    part.lift();
    field->fallingRegions.push_back(part);
    SurfacePtr panel = makeSurface(320, 640);
    // With chaining off, the lifted part is in neither the grid nor the picture, so the panel
    // stays dark and can be drawn on again below without clearing.
    field->display(panel.get());
    EXPECT_EQ(litPixels(panel.get()), 0);
    field->chaining = true;
    field->display(panel.get());
    EXPECT_EQ(colorAt(panel.get(), 16, 18 * 32 + 16), (Rgb{225, 0, 0}));
}

TEST_F(FieldStateTest, ThePreviewIsClearedThenShowsTheNextPiece) {
    SurfacePtr preview = makeSurface(96, 128);
    // White all over makes leftovers visible: the comparison with a fresh surface fails if
    // displayNext() leaves a pixel around the piece uncleared.
    SDL_FillRect(preview.get(), nullptr, 0xffffff);
    field->displayNext(preview.get());
    SurfacePtr expected = makeSurface(96, 128);
    field->nextQuad->display(expected.get(), false);
    EXPECT_EQ(std::memcmp(preview->pixels, expected->pixels, 128 * preview->pitch), 0);
}

}  // namespace
