// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/game_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "render/frame_scaler.h"

namespace {

// A display and the sides the game takes on it, with and without --integer.
struct DisplayCase {
    int width;
    int height;
    int side;
    int wholeSide;
};

template <std::size_t count>
void expectSides(int (*sideOn)(int, int, bool), const DisplayCase (&cases)[count]) {
    for (const DisplayCase& display : cases) {
        EXPECT_EQ(sideOn(display.width, display.height, false), display.side)
            << display.width << " x " << display.height;
        EXPECT_EQ(sideOn(display.width, display.height, true), display.wholeSide)
            << display.width << " x " << display.height << ", whole scales";
    }
}

// --scale auto: the largest whole scale of 2 or more in nine tenths of the
// display's shorter side, else all of those nine tenths; with --integer the
// largest whole scale, 1 at least.
TEST(GameWindow, TheSideThatFitsTakesNineTenthsOfTheDisplayAtMost) {
    const DisplayCase cases[] = {
        {0, 0, 640, 640},         {1024, 768, 691, 640},    {1366, 768, 691, 640},
        {1280, 1024, 921, 640},   {1920, 1080, 972, 640},   {2560, 1440, 1280, 1280},
        {3840, 2160, 1920, 1920}, {2160, 3840, 1920, 1920}, {7680, 4320, 3840, 3840},
        {1423, 1423, 1280, 1280}, {1422, 1422, 1279, 640},  {700, 700, 640, 640},
    };
    expectSides(sideToFit, cases);
}

// Full screen: the display's shorter side, or the largest whole scale in it;
// nothing below the frame's own side.
TEST(GameWindow, FullScreenTakesTheDisplaysShorterSide) {
    const DisplayCase cases[] = {
        {1920, 1080, 1080, 640},  {1366, 768, 768, 640},
        {3840, 3840, 3840, 3840}, {3840, 2160, 2160, 1920},
        {1080, 1920, 1080, 640},  {640, 480, 0, 0},
        {800, 600, 0, 0},         {0, 0, 0, 0},
    };
    expectSides(fullScreenSide, cases);
}

// On the window-less video driver: each test opens its window anew.
class GameWindowTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override {
        chooseWindow(frameSide, false);
        SDL_Quit();
    }
};

TEST_F(GameWindowTest, AtScaleOneFramesAreComposedOnTheSixteenBitWindowItself) {
    chooseWindow(frameSide, false);
    SDL_Surface* frame = openGameWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, SDL_GetVideoSurface());
    EXPECT_EQ(frame->w, 640);
    EXPECT_EQ(frame->format->BitsPerPixel, 16);
    EXPECT_EQ(openGameWindow(), frame) << "a new game keeps the window";
}

TEST_F(GameWindowTest, ScaledFramesAreComposedAtSixteenBitsAndShownNTimesAsLarge) {
    chooseWindow(3 * frameSide, false);
    SDL_Surface* frame = openGameWindow();
    ASSERT_NE(frame, nullptr);
    SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_NE(frame, window);
    EXPECT_EQ(window->w, 1920);
    EXPECT_EQ(window->h, 1920);
    EXPECT_EQ(frame->w, 640);
    EXPECT_EQ(frame->format->Rmask, frameRedMask);
    EXPECT_EQ(frame->format->Gmask, frameGreenMask);
    EXPECT_EQ(frame->format->Bmask, frameBlueMask);
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 255, 0, 0));
    showFrame(frame);
    Uint8 red = 0, green = 0, blue = 0;
    const auto* corner = static_cast<const uint8_t*>(window->pixels) + 1919 * window->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, corner + 1919 * window->format->BytesPerPixel,
                window->format->BytesPerPixel);
    SDL_GetRGB(pixel, window->format, &red, &green, &blue);
    EXPECT_GE(red, 0xF8) << "the frame's red reaches the window's far corner";
    EXPECT_EQ(green + blue, 0);
}

// The window-less driver knows no display size, so full screen is refused:
// the game says so once and stays in its window, between two frames.
TEST_F(GameWindowTest, FullScreenRefusedLeavesTheGameInItsWindowWithOneLine) {
    for (const bool startFullscreen : {true, false}) {
        SDL_Quit();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        chooseWindow(2 * frameSide, startFullscreen);
        testing::internal::CaptureStdout();
        SDL_Surface* frame = openGameWindow();
        if (!startFullscreen) {
            askForFullscreenToggle();
            EXPECT_EQ(gameFrame(), frame) << "nothing changes before the frame is over";
            EXPECT_TRUE(applyWindowRequests());
        }
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(isFullscreen());
        EXPECT_EQ(SDL_GetVideoSurface()->w, 1280);
        EXPECT_EQ(output.rfind("Unable to go full screen: ", 0), 0u) << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    }
}

}  // namespace
