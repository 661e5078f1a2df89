// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>

#include "render/surface_ptr.h"

// A black 32-bit software surface; needs no SDL_Init.
SurfacePtr makeSurface(int width, int height);

// A pixel format by its depth and colour masks (all 0: SDL's own 8-8-8).
struct SurfaceFormat {
    const char* name;
    int depth;
    Uint32 red, green, blue;
};

// The game's 16-bit window format.
constexpr SurfaceFormat windowFormat = {"5-6-5", 16, 0xF800, 0x07E0, 0x001F};

// A black software surface of the given format.
SurfacePtr makeSurface(const SurfaceFormat& format, int width, int height);

// A 640 × 640 frame in the window's format, every pixel drawn at random from
// the seed: no two neighbours alike, and every colour value in reach.
SurfacePtr randomFrame(unsigned seed);

struct Rgb {
    int red;
    int green;
    int blue;
};

bool operator==(const Rgb& a, const Rgb& b);
std::ostream& operator<<(std::ostream& out, const Rgb& color);

// The pixel's value, whatever the surface's bytes a pixel.
Uint32 pixelAt(const SDL_Surface* surface, int x, int y);
Rgb colorAt(const SDL_Surface* surface, int x, int y);
// Pixels that are not black.
int litPixels(const SDL_Surface* surface);
