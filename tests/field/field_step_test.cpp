// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "render/particles.h"
#include "support/field_fixture.h"
#include "support/quad_maker.h"
#include "support/surface.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Runs the field frame by frame to pin when the speed rises, when pieces enter and fall, and which
// landings burst or end the game. The running frame count sets the pace: gravity acts on frames
// that are multiples of the speed, 20 at first, and a waiting piece enters on such a frame and
// falls a row in it. Holding down lets each frame through, and a hard drop lands in a single step.
// A sweep holds the piece while frames still count.
constexpr uint8_t barShape = 0;
constexpr uint8_t tShape = 3;

// The number printed is the speed before the change: when 20 becomes 19, the line says 20.
std::string speedLine(unsigned speed) {
    return "Speed increased! (" + std::to_string(speed) + ")\n";
}

using FieldStepTest = FieldTest;

TEST_F(FieldStepTest, SpeedRisesOnTheRunningFrameCountAndThenOnlyReportsOne) {
    struct SpeedUp {
        unsigned frame;
        unsigned speedShown;
    };
    // Each frame up to 10000 is 10000 divided by the speed shown, rounded down: 10000 / 19 gives
    // 526. At speed 1 the line comes again at 20000, but the speed goes no lower.
    const SpeedUp schedule[] = {
        {500, 20}, {526, 19}, {555, 18}, {588, 17},  {625, 16}, {666, 15},  {714, 14},
        {769, 13}, {833, 12}, {909, 11}, {1000, 10}, {1111, 9}, {1250, 8},  {1428, 7},
        {1666, 6}, {2000, 5}, {2500, 4}, {3333, 3},  {5000, 2}, {10000, 1}, {20000, 1},
    };
    // A sweep holds gravity but its frames count, so no piece gets in the way.
    field->sweeping = true;
    unsigned frame = 0;
    for (const SpeedUp& speedUp : schedule) {
        CaptureStdout();
        // Stops one frame short, so the silent stretch and the frame that prints are captured
        // apart; GoogleTest allows one capture of stdout at a time.
        for (; frame + 1 < speedUp.frame; ++frame) {
            field->step();
        }
        EXPECT_EQ(GetCapturedStdout(), "") << "before frame " << speedUp.frame;
        CaptureStdout();
        field->step();
        ++frame;
        EXPECT_EQ(GetCapturedStdout(), speedLine(speedUp.speedShown)) << "frame " << frame;
    }
    EXPECT_EQ(field->speed, 1u);
    EXPECT_EQ(field->frameCount, 20000u);
}

// Down held at frame 500 loses that speed-up. The speed is still 20, so the next multiple of 500
// is frame 1000, and the change then starts from 20.
TEST_F(FieldStepTest, DownHeldOnASpeedUpFrameSkipsItUntilTheNextMultiple) {
    CaptureStdout();
    frames(499);
    hold(SDLK_s);
    frame();
    release(SDLK_s);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(field->speed, 20u);
    CaptureStdout();
    frames(500);
    EXPECT_EQ(GetCapturedStdout(), speedLine(20));
    EXPECT_EQ(field->speed, 19u);
}

TEST_F(FieldStepTest, TheFirstPieceEntersAtFrameTwentyFromThePreview) {
    // Kept to compare addresses: the same object passes from the preview into play.
    const Quad* first = field->nextQuad.get();
    frames(19);
    EXPECT_EQ(field->currentQuad, nullptr);
    frame();
    ASSERT_EQ(field->currentQuad.get(), first);
    EXPECT_NE(field->nextQuad.get(), first);
    // Entered at (5, 0) and fell one row in the same step.
    EXPECT_EQ(field->currentQuad->block(0).col(), 5);
    EXPECT_EQ(field->currentQuad->block(0).row(), 1);
    EXPECT_FALSE(field->needNewQuad);
}

TEST_F(FieldStepTest, WithDownHeldThePieceEntersAtOnceAndFallsEveryFrame) {
    hold(SDLK_s);
    frame();
    ASSERT_NE(field->currentQuad, nullptr);
    EXPECT_EQ(field->currentQuad->block(0).row(), 1);
    frame();
    EXPECT_EQ(field->currentQuad->block(0).row(), 2);
}

// The drop at frame 21 does not wait for a multiple of 20. Twenty more frames run to 41 and so
// take in frame 40, where the next piece enters.
TEST_F(FieldStepTest, HardDropLandsWithinOneStepAndBursts) {
    field->nextQuad = makeQuadOf(tShape, 1, 1, &field->grid);
    frames(20);
    press(SDLK_w);
    frame();
    EXPECT_EQ(field->currentQuad, nullptr);
    EXPECT_TRUE(field->needNewQuad);
    EXPECT_FALSE(field->hardDrop);
    ASSERT_NE(field->grid[5][19], nullptr);
    EXPECT_NE(field->grid[4][18], nullptr);
    EXPECT_NE(field->grid[6][18], nullptr);
    ASSERT_EQ(particles.size(), 120u);
    for (const Particle* spark : particles) {
        EXPECT_EQ(typeid(*spark), typeid(BouncyParticle));
    }
    // The next piece enters at the next passing step.
    frames(20);
    EXPECT_NE(field->currentQuad, nullptr);
}

TEST_F(FieldStepTest, APieceLandingByGravityOrSoftDropDoesNotBurst) {
    field->nextQuad = makeQuadOf(squareShape, {0, 1, 2, 3}, 1, 1, &field->grid);
    hold(SDLK_s);
    // The pivot is in row 18 after frame 18, and frame 19 finds the floor under the lower pair and
    // lands. A twentieth frame with down held would bring in the next piece.
    frames(19);
    ASSERT_TRUE(field->needNewQuad);
    EXPECT_EQ(well(2), (std::vector<std::string>{".....RG...", ".....YB..."}));
    EXPECT_TRUE(particles.empty());
}

TEST_F(FieldStepTest, HardDropAskedForDuringASweepLandsAtTheFirstStepAfterIt) {
    field->nextQuad = makeQuadOf(tShape, 1, 1, &field->grid);
    frames(20);
    field->sweeping = true;
    press(SDLK_w);
    field->step();
    EXPECT_TRUE(field->hardDrop);
    EXPECT_EQ(field->currentQuad->block(0).row(), 1);
    field->sweeping = false;
    field->step();
    EXPECT_EQ(field->currentQuad, nullptr);
    EXPECT_NE(field->grid[5][19], nullptr);
}

TEST_F(FieldStepTest, APieceStrandedAboveTheTopEndsTheGameUnstoredAndUndrawn) {
    // Nineteen rows fill column 5 from row 19 up to row 1, so a piece entering at row 0 cannot
    // fall.
    std::vector<std::string> tower(19, ".....R....");
    lay(tower);
    field->nextQuad = makeQuadOf(barShape, 1, 1, &field->grid);
    hold(SDLK_s);
    // The keys and the step run without resolve(), which would clear the nineteen joined red
    // blocks as a group.
    field->handleKeys(keys.data());
    field->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(field->currentQuad, nullptr);
    EXPECT_EQ(field->grid[5][0], nullptr);
    SurfacePtr panel = makeSurface(320, 640);
    field->display(panel.get());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(pixelAt(panel.get(), x, y), 0u) << x << ", " << y;
        }
    }
}

}  // namespace
