// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/fill_rect.h"

#include <algorithm>
#include <cstring>

#include "render/surface_access.h"

namespace {

// A pixel of one byte over and over (black above all, which clears the
// panels every frame) is filled as bytes, which the C library sets fastest,
// and the browser's in one instruction a row.
template <typename PixelType>
void fillRows(SDL_Surface* surface, const SDL_Rect& area, Uint32 pixel) {
    const auto value = static_cast<PixelType>(pixel);
    const auto byte = static_cast<Uint8>(value);
    const bool oneByte =
        value == static_cast<PixelType>(byte * static_cast<PixelType>(0x01010101u));
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<PixelType*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        if (oneByte) {
            std::memset(row + area.x, byte, area.w * sizeof(PixelType));
        } else {
            std::fill(row + area.x, row + area.x + area.w, value);
        }
    }
}

}  // namespace

void fillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 pixel) {
    if (!paintableByRows(surface)) {
        SDL_Rect copy = rect != nullptr ? *rect : surface->clip_rect;
        SDL_FillRect(surface, &copy, pixel);
        return;
    }
    SDL_Rect area;
    if (!clipToSurface(surface, rect, area)) {
        return;
    }
    withPixels(surface, [&] {
        if (surface->format->BytesPerPixel == 4) {
            fillRows<Uint32>(surface, area, pixel);
        } else {
            fillRows<Uint16>(surface, area, pixel);
        }
    });
}
