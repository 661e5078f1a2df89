// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/growing_rects.h"

#include <algorithm>
#include <utility>

void GrowingRects::nextBand() {
    // Swapped before clearing, so the band just ended becomes the one above.
    std::swap(reachingAbove, reachingThis);
    reachingThis.clear();
}

void GrowingRects::add(const SDL_Rect& rect) {
    const auto above =
        std::find_if(reachingAbove.begin(), reachingAbove.end(), [&](std::size_t index) {
            const SDL_Rect& grown = all[index];
            // Touching is enough: a rectangle with y 0 and h 32 takes in one at y 32, not one at
            // 33.
            return grown.x == rect.x && grown.w == rect.w && grown.y + grown.h >= rect.y;
        });
    if (above == reachingAbove.end()) {
        reachingThis.push_back(all.size());
        all.push_back(rect);
        return;
    }
    SDL_Rect& grown = all[*above];
    // The lower bottom wins, so a rectangle ending higher cannot shorten the grown one.
    grown.h = static_cast<Uint16>(std::max(grown.y + grown.h, rect.y + rect.h) - grown.y);
    reachingThis.push_back(*above);
}
