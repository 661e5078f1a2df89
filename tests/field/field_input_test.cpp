// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "audio/sound.h"
#include "input/key_bindings.h"
#include "support/field_fixture.h"
#include "support/quad_maker.h"

namespace {

// Feeds keys to a field holding a T piece with its pivot at column 5, row 5, and watches where the
// pivot goes, which sounds are asked for and which drop flags are set. A key press acts at once as
// an event, while held keys act through handleKeys(), once a frame, on a table of key states. Both
// routes find their keys through keyMap.
constexpr uint8_t tShape = 3;

class FieldInputTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        field->currentQuad = makeQuadOf(tShape, 5, 5, &field->grid);
        // With this flag down, steps move the piece placed here instead of bringing in the next
        // one.
        field->needNewQuad = false;
        sounds.clear();
    }

    int pivotColumn() const { return field->currentQuad->block(0).col(); }
    // The map runs from action to key, so several actions can share a key without displacing one
    // another.
    void bind(int action, SDLKey key) { keyMap[actionNames[action]] = key; }
};

// The press moves from 5 to 4 at once and starts a delay of four frames. Frames 1 to 3 use it up,
// frame 4 moves to column 3 and the next two move again, which with the press makes four sounds.
TEST_F(FieldInputTest, HeldSidewaysKeyRepeatsFromTheFourthFrameOnThenEveryFrame) {
    press(SDLK_a);
    hold(SDLK_a);
    EXPECT_EQ(pivotColumn(), 4);
    const int columnsAfterFrame[] = {4, 4, 4, 3, 2, 1};
    for (int expected : columnsAfterFrame) {
        field->handleKeys(keys.data());
        EXPECT_EQ(pivotColumn(), expected);
    }
    EXPECT_EQ(sounds.kinds(), std::vector<int>(4, soundMoveLeft));
}

TEST_F(FieldInputTest, LeftAndRightHeldTogetherMoveLeftThenRightInOneFrame) {
    hold(SDLK_a);
    hold(SDLK_d);
    field->handleKeys(keys.data());
    // The column goes 5, 4, 5, so it is the sounds that show both moves took place, and in which
    // order.
    EXPECT_EQ(pivotColumn(), 5);
    EXPECT_EQ(sounds.kinds(), (std::vector<int>{soundMoveLeft, soundMoveRight}));
}

TEST_F(FieldInputTest, AKeyBoundToSeveralActionsDoesThemAllInOrder) {
    for (int action : {actionB, actionA, actionLeft, actionUp}) {
        bind(action, SDLK_x);
    }
    press(SDLK_x);
    EXPECT_EQ(sounds.kinds(),
              (std::vector<int>{soundTurnClockwise, soundTurnCounterClockwise, soundMoveLeft}));
    EXPECT_EQ(field->repeatDelay, 4u);
    EXPECT_TRUE(field->hardDrop);
}

TEST_F(FieldInputTest, PauseFreezesStepsAndKeysUntilPressedAgain) {
    press(SDLK_SPACE);
    ASSERT_TRUE(field->paused);
    hold(SDLK_s);
    frames(40);
    press(SDLK_a);
    press(SDLK_w);
    EXPECT_EQ(field->frameCount, 0u);
    EXPECT_FALSE(field->softDrop);
    EXPECT_FALSE(field->hardDrop);
    EXPECT_EQ(pivotColumn(), 5);
    EXPECT_EQ(field->currentQuad->block(0).row(), 5);
    EXPECT_TRUE(sounds.requests().empty());

    press(SDLK_SPACE);
    EXPECT_FALSE(field->paused);
    // Down is still held, so the first frame after the pause drops the piece a row without waiting
    // for a multiple of the speed.
    frame();
    EXPECT_EQ(field->frameCount, 1u);
    EXPECT_EQ(field->currentQuad->block(0).row(), 6);
}

// Pause is handled before left within one press: the first press pauses and so blocks its own
// move, the second resumes and then moves from 5 to 4.
TEST_F(FieldInputTest, KeyOfPauseAndLeftMovesOnlyWhenItResumes) {
    bind(actionPause, SDLK_a);
    press(SDLK_a);
    EXPECT_TRUE(field->paused);
    EXPECT_EQ(pivotColumn(), 5);
    press(SDLK_a);
    EXPECT_FALSE(field->paused);
    EXPECT_EQ(pivotColumn(), 4);
}

TEST_F(FieldInputTest, WithoutAPiecePauseStillTogglesAndDownStillAsksForASoftDrop) {
    field->currentQuad.reset();
    field->needNewQuad = true;
    press(SDLK_w);
    // A hard drop stays asked for until a step can carry it out, so one accepted now would strike
    // the next piece.
    EXPECT_FALSE(field->hardDrop);
    hold(SDLK_s);
    field->handleKeys(keys.data());
    EXPECT_TRUE(field->softDrop);
    press(SDLK_SPACE);
    EXPECT_TRUE(field->paused);
}

TEST_F(FieldInputTest, OtherEventsAreIgnored) {
    SDL_Event release{};
    release.type = SDL_KEYUP;
    // The release carries the key bound to left, so it is the event's type that must keep the
    // piece still.
    release.key.keysym.sym = SDLK_a;
    field->handleEvent(release);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    field->handleEvent(quit);
    EXPECT_EQ(pivotColumn(), 5);
    EXPECT_FALSE(field->paused);
}

TEST_F(FieldInputTest, ABindingThatNamesNoKeyIsNeverLookedUp) {
    // Exactly SDL's table, on the heap, so a look past its end is caught.
    std::vector<Uint8> keyState(SDLK_LAST, 1);
    // Valid indexes end at SDLK_LAST - 1, and the table reads each key as held.
    for (int action : {actionLeft, actionRight, actionDown}) {
        bind(action, static_cast<SDLKey>(SDLK_LAST + 5));
    }
    field->handleKeys(keyState.data());
    EXPECT_EQ(pivotColumn(), 5);
    EXPECT_FALSE(field->softDrop);
}

}  // namespace
