// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/glow_frame.h"

#include <gtest/gtest.h>

#include "support/rect.h"
#include "support/surface.h"

namespace {

// Checks that a glow border is painted as nested rings, each darker than the one around it, and
// that the caller's rectangle shrinks as they are drawn. The tests hand drawGlowFrame a rectangle
// and a colour, probe pixels of a 640 x 640 surface, and in three of the four cases compare the
// rectangle left behind. SetUp whitens the surface first, so untouched pixels stand apart from the
// black interior.
class GlowFrameTest : public testing::Test {
  protected:
    void SetUp() override { SDL_FillRect(window.get(), nullptr, white); }

    SurfacePtr window = makeSurface(640, 640);
    // Must stay declared after window: members are initialised in declaration order, and this one
    // reads window->format.
    const Uint32 white = SDL_MapRGB(window->format, 255, 255, 255);
};

// The window's right half, as the border is drawn every frame.
TEST_F(GlowFrameTest, BorderRingsDarkenInTwentiethsDownToBlack) {
    // Ring r is 255 - 255 × r / 20, the division rounded down: 255 - 12 = 243 for ring 1, 0 for
    // ring 20.
    const int ringValues[21] = {255, 243, 230, 217, 204, 192, 179, 166, 153, 141, 128,
                                115, 102, 90,  77,  64,  51,  39,  26,  13,  0};
    SDL_Rect rect = {320, 0, 320, 640};
    drawGlowFrame(window.get(), rect, {255, 0, 255});
    for (int ring = 0; ring <= 20; ++ring) {
        const Rgb expected = {ringValues[ring], 0, ringValues[ring]};
        SCOPED_TRACE(testing::Message() << "ring " << ring);
        EXPECT_EQ(colorAt(window.get(), 320 + ring, 320), expected);
        EXPECT_EQ(colorAt(window.get(), 639 - ring, 320), expected);
        EXPECT_EQ(colorAt(window.get(), 480, ring), expected);
        EXPECT_EQ(colorAt(window.get(), 480, 639 - ring), expected);
        EXPECT_EQ(colorAt(window.get(), 320 + ring, ring), expected);  // a corner
    }
    // Ring 20 is black and fills what it encloses, from (341, 21) to (618, 618).
    EXPECT_EQ(pixelAt(window.get(), 341, 21), 0u);
    EXPECT_EQ(pixelAt(window.get(), 618, 618), 0u);
    EXPECT_EQ(pixelAt(window.get(), 480, 320), 0u);
    EXPECT_EQ(pixelAt(window.get(), 319, 0), white);
    // 21 steps, each taking one pixel off every side: 320 + 21 = 341, 320 - 42 = 278.
    EXPECT_EQ(rect, (SDL_Rect{341, 21, 278, 598}));
}

TEST_F(GlowFrameTest, EveryChannelDimsOnItsOwn) {
    SDL_Rect rect = {0, 0, 100, 100};
    drawGlowFrame(window.get(), rect, {200, 100, 7});
    // c - c × 5 / 20 with the division rounding down: 200 - 50, 100 - 25, 7 - 1.
    EXPECT_EQ(colorAt(window.get(), 5, 50), (Rgb{150, 75, 6}));
    EXPECT_EQ(colorAt(window.get(), 19, 50), (Rgb{10, 5, 1}));
}

// The chain bar beside the score panel: four pixels wide.
TEST_F(GlowFrameTest, FourPixelBarTakesTwoFillsThenNothing) {
    SDL_Rect rect = {544, 180, 4, 288};
    drawGlowFrame(window.get(), rect, {0, 255, 255});
    const Rgb full = {0, 255, 255};
    const Rgb dimmer = {0, 243, 243};
    for (int y = 180; y <= 467; ++y) {
        const bool end = y == 180 || y == 467;
        SCOPED_TRACE(testing::Message() << "y " << y);
        EXPECT_EQ(colorAt(window.get(), 544, y), full);
        // The top and bottom rows belong to ring 0 across the whole width.
        EXPECT_EQ(colorAt(window.get(), 545, y), end ? full : dimmer);
        EXPECT_EQ(colorAt(window.get(), 546, y), end ? full : dimmer);
        EXPECT_EQ(colorAt(window.get(), 547, y), full);
        EXPECT_EQ(pixelAt(window.get(), 543, y), white);
        EXPECT_EQ(pixelAt(window.get(), 548, y), white);
    }
    EXPECT_EQ(pixelAt(window.get(), 544, 179), white);
    EXPECT_EQ(pixelAt(window.get(), 544, 468), white);
    // The width is used up after two steps, but the height goes on for all 21: 180 + 21 = 201, 288
    // - 42 = 246.
    EXPECT_EQ(rect, (SDL_Rect{546, 201, 0, 246}));
}

TEST_F(GlowFrameTest, SidesMoveInOnlyWhileTheyAreMoreThanOnePixelApart) {
    struct Case {
        SDL_Rect rect;
        SDL_Rect shrunk;
        int probeX, probeY;
        Rgb probe;
    };
    // Width and height stop separately. The 3 x 50 case narrows once to one column at x 11, which
    // later rings overpaint from y 29 on with 255 - 242 = 13.
    const Case cases[] = {
        {{10, 10, 1, 1}, {10, 10, 1, 1}, 10, 10, {0, 0, 0}},            // ends black
        {{10, 10, 0, 0}, {10, 10, 0, 0}, 10, 10, {255, 255, 255}},      // draws nothing
        {{10, 10, 2, 2}, {11, 11, 0, 0}, 11, 11, {0, 255, 0}},          // one ring only
        {{10, 10, 3, 50}, {11, 31, 1, 8}, 11, 29, {0, 13, 0}},          // a column to ring 19
        {{630, 630, 20, 20}, {640, 640, 0, 0}, 639, 639, {0, 141, 0}},  // shrinks as if whole
    };
    for (const Case& c : cases) {
        SDL_FillRect(window.get(), nullptr, white);
        SDL_Rect rect = c.rect;
        drawGlowFrame(window.get(), rect, {0, 255, 0});
        SCOPED_TRACE(testing::Message() << "from " << c.rect);
        EXPECT_EQ(rect, c.shrunk);
        EXPECT_EQ(colorAt(window.get(), c.probeX, c.probeY), c.probe);
    }
}

}  // namespace
