// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/color_tables.h"

#include "support/surface.h"

namespace {

// Builds tables indexed by the 16-bit value, either by letting SDL convert a picture that contains
// each value once or by computing the colours channel by channel. A square of 256 by 256 pixels
// has room for exactly the 65536 values, and the tables share that size, so entries can be
// compared index by index.
constexpr int valuesSide = 256;

// For the 5-bit channel 20, zeros gives 20 << 3 = 160, repeated adds 20 >> 2 = 5 for 165, and
// rounded gives 5100 / 31 = 164. The shift 2 * bits - 8 needs at least 4 bits, and the channel
// must fit in its bits.
uint32_t widen(uint32_t channel, int bits, ChannelWiden how) {
    switch (how) {
        case ChannelWiden::zeros:
            return channel << (8 - bits);
        case ChannelWiden::repeated:
            return channel << (8 - bits) | channel >> (2 * bits - 8);
        case ChannelWiden::rounded:
            return channel * 255 / ((1u << bits) - 1);
    }
    return 0;
}

}  // namespace

std::vector<Uint32> sdlColors(const SDL_PixelFormat& target) {
    const SurfacePtr all = makeSurface(windowFormat, valuesSide, valuesSide);
    for (int y = 0; y < valuesSide; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the row is found by bytes
        // before the cast to 16-bit pixels.
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(all->pixels) + y * all->pitch);
        for (int x = 0; x < valuesSide; ++x) {
            row[x] = static_cast<Uint16>(y * valuesSide + x);
        }
    }
    // SDL takes the format through a non-const pointer, hence the copy.
    SDL_PixelFormat format = target;
    const SurfacePtr converted(SDL_ConvertSurface(all.get(), &format, SDL_SWSURFACE));
    std::vector<Uint32> colors(valuesSide * valuesSide);
    for (std::size_t value = 0; value < colors.size(); ++value) {
        // Undoes the layout above: value 0x1234 was written at x 0x34, y 0x12.
        colors[value] = pixelAt(converted.get(), static_cast<int>(value % valuesSide),
                                static_cast<int>(value / valuesSide));
    }
    return colors;
}

std::vector<Uint32> widenedColors(const SDL_PixelFormat& target, ChannelWiden how, Uint32 rest) {
    std::vector<Uint32> colors(valuesSide * valuesSide);
    for (uint32_t value = 0; value < colors.size(); ++value) {
        // The count of trailing zeros in a mask is its channel's shift, 16 for 0xFF0000. A mask of
        // 0 has no defined count, so the target needs all three channels.
        colors[value] = rest | widen(value >> 11, 5, how) << __builtin_ctz(target.Rmask) |
                        widen(value >> 5 & 0x3F, 6, how) << __builtin_ctz(target.Gmask) |
                        widen(value & 0x1F, 5, how) << __builtin_ctz(target.Bmask);
    }
    return colors;
}

std::vector<Uint16> everyValue() {
    std::vector<Uint16> values(valuesSide * valuesSide);
    for (std::size_t value = 0; value < values.size(); ++value) {
        values[value] = static_cast<Uint16>(value);
    }
    return values;
}
