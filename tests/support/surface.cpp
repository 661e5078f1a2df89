// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/surface.h"

#include <cstring>
#include <random>

// Builds SDL surfaces for tests and reads their pixels back. Every reader goes through pixelAt,
// which copes with the pixel size and row pitch; colorAt then decodes the value through the
// surface's format. Coordinates are not checked, so callers must stay within the surface.
SurfacePtr makeSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurface(0, width, height, 32, 0, 0, 0, 0));
}

SurfacePtr makeSurface(const SurfaceFormat& format, int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurface(0, width, height, format.depth, format.red, format.green,
                                           format.blue, 0));
}

bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::ostream& operator<<(std::ostream& out, const Rgb& color) {
    return out << "(" << color.red << ", " << color.green << ", " << color.blue << ")";
}

SurfacePtr randomFrame(unsigned seed) {
    constexpr int frameSize = 640;
    SurfacePtr frame = makeSurface(windowFormat, frameSize, frameSize);
    std::mt19937 dice(seed);
    for (int y = 0; y < frameSize; ++y) {
        // Pitch counts bytes and may exceed the width times two, so the step is taken on a byte
        // pointer before the cast.
        auto* row =
            reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frameSize; ++x) {
            // The cast keeps the low 16 bits of each draw.
            row[x] = static_cast<Uint16>(dice());
        }
    }
    return frame;
}

Uint32 pixelAt(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 pixel = 0;
    // Copies only the pixel's own bytes over a zeroed value: on a little-endian machine the bytes
    // 00 F8 give 0xF800.
    std::memcpy(&pixel, at, bytes);
    return pixel;
}

Rgb colorAt(const SDL_Surface* surface, int x, int y) {
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    SDL_GetRGB(pixelAt(surface, x, y), surface->format, &red, &green, &blue);
    return {red, green, blue};
}

int litPixels(const SDL_Surface* surface) {
    int lit = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixelAt(surface, x, y) != 0) {
                ++lit;
            }
        }
    }
    return lit;
}
