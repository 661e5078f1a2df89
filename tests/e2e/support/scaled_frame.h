// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

#include "e2e/support/screen_picture.h"
#include "e2e/support/window_image.h"

// Where the game's 640 × 640 frame lies in a picture of the screen: its
// top-left corner and how many screen pixels each frame pixel takes on a
// side; or, where that is not a whole number, the frame's side.
struct FramePlace {
    int left = 0;
    int top = 0;
    int scale = 1;
    int mixedSide = 0;  // 0 at a whole scale

    int side() const { return mixedSide != 0 ? mixedSide : WindowImage::size * scale; }
};

// The first frame pixel whose square is not all one value, as text for a
// failure message; empty when every square is whole.
std::string firstBrokenSquare(const ScreenPicture& screen, const FramePlace& frame);

// The first screen pixel outside the frame that is not black, as text;
// empty when the frame stands on black.
std::string firstLitPixelAround(const ScreenPicture& screen, const FramePlace& frame);

// The frame's 640 × 640 pixels, each taken from its square's top-left
// corner, with the values the screen holds.
ScreenPicture frameIn(const ScreenPicture& screen, const FramePlace& frame);

// A 640 × 640 picture as a look at the plain window reads it.
WindowImage windowImageOf(const ScreenPicture& frame);

// 64-bit FNV-1a over a picture's values as the screen holds them.
uint64_t rawHash(const ScreenPicture& picture);
