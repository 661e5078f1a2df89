// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// What the game's own painting needs to know of a surface before it writes
// its pixels directly instead of asking SDL. Game thread only.

// Software surfaces of two or four bytes a pixel, which the game paints row
// by row itself; any other goes through SDL.
inline bool paintableByRows(const SDL_Surface* surface) {
    const int bytes = surface->format->BytesPerPixel;
    return (surface->flags & SDL_HWSURFACE) == 0 && (bytes == 2 || bytes == 4);
}

// Row y of a 16-bit surface, such as the frame the game composes.
inline const Uint16* frameRow(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface.pixels) +
                                           y * surface.pitch);
}

// rect (the whole clip rectangle when null) cut to the surface's clip
// rectangle, into area; false when nothing of it is left.
bool clipToSurface(const SDL_Surface* surface, const SDL_Rect* rect, SDL_Rect& area);

// Runs paint with the surface's pixels at hand, locked if the surface asks
// for it; a surface that cannot be locked is not painted.
template <typename Paint>
void withPixels(SDL_Surface* surface, Paint paint) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
        return;
    }
    paint();
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
}
