// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// The rectangles a shown frame changed, for SDL_UpdateRects, gathered band
// by band from the top down: a rectangle of one band with the same columns
// as one of the band above that it touches or overlaps grows that one down
// instead of standing on its own. The glow's two sides change every frame,
// in every band, and are then shown as two tall rectangles rather than one
// a band, and the well between them is not shown again with them. Game
// thread only.
class GrowingRects {
  public:
    // The rectangles added from now on are of the next band down.
    void nextBand();
    void add(const SDL_Rect& rect);

    const std::vector<SDL_Rect>& rects() const { return all; }

  private:
    std::vector<SDL_Rect> all;
    // Those that reach down into the band above, and into this band.
    std::vector<std::size_t> reachingAbove;
    std::vector<std::size_t> reachingThis;
};
