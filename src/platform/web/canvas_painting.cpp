// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas_painting.h"

#include <algorithm>
#include <vector>

extern "C" {
// page_library.js
void chromawellPaintCanvas(const void* pixels, int width, int height, int x, int y, int w, int h);
void chromawellFrameShown();
int chromawellPaintsEveryFrame();
}

namespace {

struct Waiting {
    // Borrowed, not copied: the pixels are read only when painting, so the surface must stay alive
    // until then, or forgetWhatWaits() must run first.
    const SDL_Surface* screen = nullptr;
    bool onCanvas = false;
    // Zero means nothing waits. Empty rects do not mean that: a frame that changed nothing still
    // counts, and the page is still told of it.
    int frames = 0;
    // The last frame's own rectangles, or the bounding box of several.
    std::vector<SDL_Rect> rects;
} waiting;

// Needs at least one rectangle, as it starts from the front one. It compares edges, not sizes: (0,
// 0, 10, 10) and (20, 5, 4, 4) reach right 24 and bottom 10, giving (0, 0, 24, 10).
SDL_Rect boundingBox(const std::vector<SDL_Rect>& rects) {
    int left = rects.front().x;
    int top = rects.front().y;
    int right = left + rects.front().w;
    int bottom = top + rects.front().h;
    for (const SDL_Rect& rect : rects) {
        left = std::min<int>(left, rect.x);
        top = std::min<int>(top, rect.y);
        right = std::max(right, rect.x + rect.w);
        bottom = std::max(bottom, rect.y + rect.h);
    }
    return {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
            static_cast<Uint16>(bottom - top)};
}

}  // namespace

void queueForCanvas(const SDL_Surface& screen, bool onCanvas, const SDL_Rect* rects, int count) {
    waiting.screen = &screen;
    waiting.onCanvas = onCanvas;
    if (waiting.frames == 0) {
        waiting.rects.assign(rects, rects + count);
    } else {
        waiting.rects.insert(waiting.rects.end(), rects, rects + count);
        // From the second waiting frame on, old and new fold into one box, so the list stops
        // growing; when neither brought any, boundingBox() has no front to read.
        if (!waiting.rects.empty()) {
            waiting.rects.assign(1, boundingBox(waiting.rects));
        }
    }
    ++waiting.frames;
    if (chromawellPaintsEveryFrame() != 0) {
        paintWhatWaits();
    }
}

void paintWhatWaits() {
    if (waiting.frames == 0) {
        return;
    }
    if (waiting.onCanvas) {
        const SDL_Surface& screen = *waiting.screen;
        for (const SDL_Rect& rect : waiting.rects) {
            chromawellPaintCanvas(screen.pixels, screen.w, screen.h, rect.x, rect.y, rect.w,
                                  rect.h);
        }
    }
    forgetWhatWaits();
    chromawellFrameShown();
}

void forgetWhatWaits() {
    waiting.frames = 0;
    waiting.rects.clear();
}
