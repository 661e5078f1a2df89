// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/stream.h"
#include "field/field.h"
#include "input/key_bindings.h"
#include "pieces/color_marks.h"
#include "render/game_window.h"
#include "render/screen.h"
#include "score/score.h"
#include "support/particle_drain.h"
#include "support/quad_maker.h"
#include "support/sound_recorder.h"
#include "support/working_dir.h"

namespace {

constexpr uint8_t barShape = 0;
constexpr uint8_t tShape = 3;
constexpr Uint32 marker = 0x1234;

// The real frame on the window-less video driver; events are pushed into
// SDL's queue and held keys come from an array of the test's own.
class FrameTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(640, 640, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        forgetKeyConfig();
        keyFor(actionLeft);
        field = getField(true);
        getScore(true);
    }

    void TearDown() override {
        getField(true);
        getScore(true);
        drainParticles();
        SDL_Quit();
    }

    void push(SDLKey key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    int frame() { return runFrame(screen, keys.data()); }

    ScratchWorkingDir dir;
    SoundRecorder sounds;
    SDL_Surface* screen = nullptr;
    Field* field = nullptr;
    std::array<Uint8, SDLK_LAST> keys{};
};

TEST_F(FrameTest, EscapeReachesTheFieldBeforeItQuitsAndTheFrameIsFinished) {
    keyMap[actionNames[actionLeft]] = SDLK_ESCAPE;
    field->currentQuad = makeQuadOf(tShape, 5, 5, &field->grid);
    field->needNewQuad = false;
    SDL_FillRect(screen, nullptr, marker);
    push(SDLK_ESCAPE);
    EXPECT_EQ(frame(), frameQuit);
    EXPECT_EQ(field->currentQuad->block(0).col(), 4);
    EXPECT_EQ(field->frameCount, 1u);
    EXPECT_NE(*static_cast<Uint16*>(screen->pixels), marker);  // drawn
}

TEST_F(FrameTest, ALostGameIsReplacedAtOnceUndrawnAndEscapeInItsFrameIsDropped) {
    for (int row = 1; row < gridRows; ++row) {
        field->grid[5][row] = new Block(5, row, static_cast<uint8_t>(row % 2));
    }
    field->nextQuad = makeQuadOf(barShape, 1, 1, &field->grid);
    getScore(false)->addBonus(bonusRows, 1);
    getScore(false)->commit();
    keys[SDLK_s] = 1;
    SDL_FillRect(screen, nullptr, marker);
    push(SDLK_ESCAPE);
    testing::internal::CaptureStdout();
    EXPECT_EQ(frame(), frameLost);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Field* next = getField(false);
    EXPECT_FALSE(next->isGameOver());
    EXPECT_EQ(next->grid[5][19], nullptr);
    EXPECT_EQ(getScore(false)->total(), 0);
    EXPECT_EQ(*static_cast<Uint16*>(screen->pixels), marker);  // not drawn
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);  // the Escape was used up
}

// F11 asks for full screen between frames (which the window-less driver
// refuses, and says so), unless an action is bound to it: then it does that
// action and nothing else.
TEST_F(FrameTest, FElevenGoesFullScreenUnlessAnActionIsBoundToIt) {
    for (const bool bound : {false, true}) {
        if (bound) {
            keyMap[actionNames[actionLeft]] = SDLK_F11;
        }
        field->currentQuad = makeQuadOf(tShape, 5, 5, &field->grid);
        field->needNewQuad = false;
        push(SDLK_F11);
        EXPECT_EQ(frame(), frameGoesOn);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(applyWindowRequests());
        const std::string output = testing::internal::GetCapturedStdout();
        screen = SDL_GetVideoSurface();
        EXPECT_EQ(field->currentQuad->block(0).col(), bound ? 4 : 5);
        EXPECT_EQ(output.rfind("Unable to go full screen: ", 0) == 0, !bound) << output;
    }
}

// F2 shows the colour patterns and m silences the game, and each press of
// them again undoes it; a key bound to an action does that action instead.
TEST_F(FrameTest, FTwoAndMToggleThePatternsAndTheSoundUnlessBound) {
    struct Case {
        SDLKey key;
        bool (*state)();
    };
    for (const Case& toggle : {Case{SDLK_F2, colorMarksShown}, Case{SDLK_m, isMuted}}) {
        for (const bool bound : {false, true}) {
            forgetKeyConfig();
            keyFor(actionLeft);
            if (bound) {
                keyMap[actionNames[actionLeft]] = toggle.key;
            }
            field->currentQuad = makeQuadOf(tShape, 5, 5, &field->grid);
            push(toggle.key);
            EXPECT_EQ(frame(), frameGoesOn);
            EXPECT_EQ(toggle.state(), !bound) << SDL_GetKeyName(toggle.key);
            push(toggle.key);
            EXPECT_EQ(frame(), frameGoesOn);
            EXPECT_FALSE(toggle.state()) << SDL_GetKeyName(toggle.key);
            EXPECT_EQ(field->currentQuad->block(0).col(), bound ? 3 : 5);
        }
    }
}

SDL_Surface* noPanel(int, int) {
    SDL_SetError("out of panels");
    return nullptr;
}

// The screen's very first frame, with no panel to be had.
[[noreturn]] void firstFrameWithoutPanels() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* screen = SDL_SetVideoMode(640, 640, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    setPanelMaker(noPanel);
    SoundRecorder sounds;
    std::array<Uint8, SDLK_LAST> keys{};
    std::exit(runFrame(screen, keys.data()));
}

TEST(FrameWithoutPanels, APanelThatCannotBeMadeFailsTheFrame) {
    // In a fresh process, so that it really is the first frame.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(firstFrameWithoutPanels(), testing::ExitedWithCode(frameFailed), "");
}

}  // namespace
