// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound.h"
#include "support/field_fixture.h"
#include "support/quad_maker.h"

namespace {

using Picture = std::vector<std::string>;

constexpr uint8_t barShape = 0;

// The current piece tests only the grid, and so do the falling parts.
class PieceInCascadeTest : public FieldTest {
  protected:
    // A clear has just happened over this stack; the first resolve splits it.
    void startCascade(const Picture& picture) {
        lay(picture);
        field->chaining = true;
        field->resolve();
    }

    // A blue upright bar in column 0, its blocks in rows pivotRow - 1 to pivotRow + 2.
    void barInColumnZero(int pivotRow) {
        field->currentQuad = makeQuadOf(barShape, {2, 2, 2, 2}, 0, pivotRow, &field->grid);
        field->needNewQuad = false;
    }
};

TEST_F(PieceInCascadeTest, ThePieceFallsThroughFallingPartsOntoLandedOnesWhichThenHoldThemUp) {
    startCascade({"G.........",  // row 8
                  "..........", "..........", "..........", "..........", "..........",
                  "..........", "..........", "..........", "..........", "..........",
                  "R........."});
    ASSERT_EQ(field->fallingRegions.size(), 1u);  // the red part landed where it stood
    barInColumnZero(2);
    press(SDLK_d);
    press(SDLK_a);
    EXPECT_EQ(field->currentQuad->block(0).col(), 0);
    press(SDLK_w);
    frame();
    // The bar went past the falling green block and landed on the red one.
    EXPECT_EQ(field->currentQuad, nullptr);
    EXPECT_EQ(well(6), (Picture{"..........", "B.........", "B.........", "B.........",
                                "B.........", "R........."}));
    for (int frame = 0; frame < 5 && field->chaining; ++frame) {
        field->resolve();
    }
    EXPECT_FALSE(field->chaining);
    EXPECT_EQ(well(6), (Picture{"G.........", "B.........", "B.........", "B.........",
                                "B.........", "R........."}));
    expectOneHolderPerBlock();
}

TEST_F(PieceInCascadeTest, APieceLandingOnAPartThatLandedIntoItCrushesTheCoveredBlock) {
    startCascade({"G.", "..", ".."});  // green falls from row 17: 18 after this frame
    field->resolve();                  // 19, still falling
    barInColumnZero(17);               // rows 16 to 19, over the green block
    field->resolve();                  // green lands in the grid under the bar
    ASSERT_FALSE(field->chaining);
    EXPECT_EQ(well(1), (Picture{"G........."}));
    sounds.clear();
    press(SDLK_w);
    frame();
    EXPECT_EQ(well(4), (Picture{"B.........", "B.........", "B.........", "B........."}));
    EXPECT_EQ(sounds.requests(), (std::vector<SoundRequest>{{1, 0, 19, soundShatter}}));
    expectOneHolderPerBlock();
}

TEST_F(PieceInCascadeTest, APartLandingInsideAStoredPieceCrushesTheBlockItCovers) {
    startCascade({"G.", "..", "..", ".."});  // green falls from row 16: 17 after this frame
    barInColumnZero(2);
    press(SDLK_w);
    frame();  // the bar lands in rows 16 to 19; green cannot go on from row 17
    EXPECT_EQ(well(4), (Picture{"B.........", "G.........", "B.........", "B........."}));
    EXPECT_EQ(sounds.requests(), (std::vector<SoundRequest>{{2, 0, 17, soundShatter}}));
    EXPECT_FALSE(field->chaining);
    expectOneHolderPerBlock();
}

TEST_F(PieceInCascadeTest, AFieldDestroyedMidOverlapReleasesEachBlockOnce) {
    startCascade({"G.", "..", "..", ".."});
    barInColumnZero(17);  // the bar covers the green block's next cell, not yet landed
    field->resolve();
    expectOneHolderPerBlock();
    field.reset();  // the sanitizer build reports a double release or a leak
}

}  // namespace
