// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/surface_access.h"

#include <algorithm>

// Intersects edges rather than sizes, in int, so that a rect wholly outside the clip gives a
// negative difference, clamped to 0 before the cast to Uint16. With a clip from x 0 to 100, a rect
// at 90 of width 20 becomes 10 wide.
bool clipToSurface(const SDL_Surface* surface, const SDL_Rect* rect, SDL_Rect& area) {
    const SDL_Rect& clip = surface->clip_rect;
    int left = clip.x;
    int top = clip.y;
    int right = clip.x + clip.w;
    int bottom = clip.y + clip.h;
    if (rect != nullptr) {
        left = std::max(left, static_cast<int>(rect->x));
        top = std::max(top, static_cast<int>(rect->y));
        right = std::min(right, rect->x + rect->w);
        bottom = std::min(bottom, rect->y + rect->h);
    }
    area = {static_cast<Sint16>(left), static_cast<Sint16>(top),
            static_cast<Uint16>(std::max(0, right - left)),
            static_cast<Uint16>(std::max(0, bottom - top))};
    return right > left && bottom > top;
}
