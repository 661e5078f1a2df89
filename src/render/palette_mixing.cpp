// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/palette_mixing.h"

namespace {

constexpr int stepsOfColor = 1 << 16;

bool holdsPaletteEntries(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 1 && format.palette != nullptr &&
           (format.Rmask | format.Gmask | format.Bmask) == 0;
}

// Red, green and blue bytes, as the vector lanes of the mixing take them.
SDL_PixelFormat byteChannels() {
    SDL_PixelFormat format{};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0xFF0000;
    format.Gmask = 0x00FF00;
    format.Bmask = 0x0000FF;
    format.Rshift = 16;
    format.Gshift = 8;
    return format;
}

// The step of 5-6-5 a mixed colour falls in.
Uint32 stepOf(Uint32 color) {
    return (color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F);
}

}  // namespace

// SDL is asked for the entry of the colour in the middle of each step: a
// mixed colour then finds the entry nearest to it within half a step.
PaletteMixing::PaletteMixing(const SDL_PixelFormat& target, const Uint32* colors) {
    if (!holdsPaletteEntries(target)) {
        return;
    }
    format = byteChannels();
    const SDL_Palette& palette = *target.palette;
    entryColors.resize(stepsOfColor);
    for (std::size_t value = 0; value < entryColors.size(); ++value) {
        const SDL_Color& color = palette.colors[colors[value]];
        entryColors[value] = Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
    }
    nearest.resize(stepsOfColor);
    for (Uint32 step = 0; step < stepsOfColor; ++step) {
        const auto red = static_cast<Uint8>((step >> 11) << 3 | 4);
        const auto green = static_cast<Uint8>((step >> 5 & 0x3F) << 2 | 2);
        const auto blue = static_cast<Uint8>((step & 0x1F) << 3 | 4);
        nearest[step] = static_cast<Uint8>(SDL_MapRGB(&target, red, green, blue));
    }
}

void PaletteMixing::show(const Uint32* mixed, int count, uint8_t* to) const {
    for (int x = 0; x < count; ++x) {
        to[x] = nearest[stepOf(mixed[x])];
    }
}
