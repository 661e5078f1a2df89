// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_area_scale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Scales a square frame by exact integer area weighting. referenceAreaScale converts the frame to
// the target format, then for each screen pixel reads the frame pixels under it with valueAt,
// weights them by overlap on both axes and sums each channel apart. The rounded sums are packed
// into a new surface, which the caller owns.
constexpr int frameSize = 640;

Uint32 valueAt(const SDL_Surface& surface, int x, int y) {
    const int bytes = surface.format->BytesPerPixel;
    Uint32 value = 0;
    // Copying bytes suits any pixel width and alignment; for formats under four bytes it relies on
    // a little-endian machine, where they are the low ones of value.
    std::memcpy(&value, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * bytes,
                bytes);
    return value;
}

// The overlap of screen pixel `screen` and frame pixel `framePixel` on one
// axis, in 1/side of a frame pixel: the screen pixel spans screen × 640 to
// (screen + 1) × 640 of them, the frame pixel framePixel × side to
// (framePixel + 1) × side.
int64_t overlap(int screen, int framePixel, int side) {
    // With side 480, screen pixel 0 overlaps frame pixel 0 by 480 and frame pixel 1 by 160,
    // together the full 640.
    return std::min<int64_t>((framePixel + 1) * side, (screen + 1) * frameSize) -
           std::max<int64_t>(framePixel * side, screen * frameSize);
}

}  // namespace

SurfacePtr referenceAreaScale(const SDL_Surface& frame, const SDL_PixelFormat& target, int side) {
    SDL_PixelFormat format = target;
    SurfacePtr converted(SDL_ConvertSurface(const_cast<SDL_Surface*>(&frame), &format, 0));
    SurfacePtr scaled(SDL_CreateRGBSurface(0, side, side, target.BitsPerPixel, target.Rmask,
                                           target.Gmask, target.Bmask, target.Amask));
    // Shifting a 32-bit one by 32 is undefined, so the four-byte mask is written out.
    const Uint32 pixelBits =
        target.BytesPerPixel == 4 ? 0xFFFFFFFFu : (Uint32{1} << (8 * target.BytesPerPixel)) - 1;
    // The fourth mask is zero when the colours fill the pixel, as in 5-6-5; the loops skip zero
    // masks because __builtin_ctz is undefined for 0.
    const Uint32 masks[] = {target.Rmask, target.Gmask, target.Bmask,
                            pixelBits & ~(target.Rmask | target.Gmask | target.Bmask)};
    const int64_t area = int64_t{frameSize} * frameSize;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int64_t sums[4] = {};
            // With side 480, row 1 starts at frame row 640 / 480 = 1 and takes rows 1 and 2, since
            // 3 × 480 is past 1280.
            for (int frameY = y * frameSize / side; frameY * side < (y + 1) * frameSize; ++frameY) {
                for (int frameX = x * frameSize / side; frameX * side < (x + 1) * frameSize;
                     ++frameX) {
                    const Uint32 color = valueAt(*converted, frameX, frameY);
                    const int64_t weight = overlap(x, frameX, side) * overlap(y, frameY, side);
                    for (int channel = 0; channel < 4; ++channel) {
                        if (masks[channel] != 0) {
                            const int shift = __builtin_ctz(masks[channel]);
                            sums[channel] += ((color & masks[channel]) >> shift) * weight;
                        }
                    }
                }
            }
            Uint32 value = 0;
            for (int channel = 0; channel < 4; ++channel) {
                if (masks[channel] != 0) {
                    // The weights of one screen pixel add up to area, so adding half of it before
                    // dividing rounds to nearest: a mean of 7.5 gives 8.
                    const auto rounded =
                        static_cast<Uint32>((2 * sums[channel] + area) / (2 * area));
                    value |= rounded << __builtin_ctz(masks[channel]);
                }
            }
            std::memcpy(
                static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch + x * target.BytesPerPixel,
                &value, target.BytesPerPixel);
        }
    }
    return scaled;
}
