// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/glow_frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "render/fill_rect.h"
#include "render/surface_access.h"

namespace {

constexpr int darkestRing = 20;
// The 21 rings, then the black middle.
constexpr int fills = darkestRing + 2;

uint8_t dimmed(uint8_t channel, int ring) {
    return static_cast<uint8_t>(channel - channel * ring / darkestRing);
}

void shrinkByOneRing(SDL_Rect& rect) {
    if (rect.w > 1) {
        rect.x = static_cast<Sint16>(rect.x + 1);
        rect.w = static_cast<Uint16>(rect.w - 2);
    }
    if (rect.h > 1) {
        rect.y = static_cast<Sint16>(rect.y + 1);
        rect.h = static_cast<Uint16>(rect.h - 2);
    }
}

// The rectangles of the 22 fills, each inside the one before, and the pixel
// each one is filled with.
struct Fills {
    std::array<SDL_Rect, fills> rects;
    std::array<Uint32, fills> pixels;
};

Fills fillsOf(const SDL_PixelFormat* format, SDL_Rect& rect, const GlowColor& color) {
    Fills all{};
    for (int ring = 0; ring <= darkestRing; ++ring) {
        all.rects[ring] = rect;
        all.pixels[ring] = SDL_MapRGB(format, dimmed(color[0], ring), dimmed(color[1], ring),
                                      dimmed(color[2], ring));
        shrinkByOneRing(rect);
    }
    all.rects[fills - 1] = rect;
    all.pixels[fills - 1] = 0;
    return all;
}

// The last fill that reaches each position along one axis: the fills are
// nested, so a pixel shows the later of the last fill of its column and the
// last fill of its row.
std::vector<int> lastFillAlong(const Fills& all, int from, int to, bool across) {
    std::vector<int> last(to - from, -1);
    for (int fill = 0; fill < fills; ++fill) {
        const SDL_Rect& rect = all.rects[fill];
        const int start = across ? rect.x : rect.y;
        const int end = start + (across ? rect.w : rect.h);
        for (int at = std::max(start, from); at < std::min(end, to); ++at) {
            last[at - from] = fill;
        }
    }
    return last;
}

// Every row of the frame is one of at most 22 patterns, told apart by the last
// fill that reaches the row; each pattern is made once and copied to its rows.
template <typename Pixel>
void paintRows(SDL_Surface* surface, const Fills& all, const SDL_Rect& area) {
    const std::vector<int> columns = lastFillAlong(all, area.x, area.x + area.w, true);
    const std::vector<int> rows = lastFillAlong(all, area.y, area.y + area.h, false);
    std::array<std::vector<Pixel>, fills> patterns;
    for (int y = 0; y < area.h; ++y) {
        std::vector<Pixel>& pattern = patterns[rows[y]];
        if (pattern.empty()) {
            pattern.resize(area.w);
            for (int x = 0; x < area.w; ++x) {
                pattern[x] = static_cast<Pixel>(all.pixels[std::min(rows[y], columns[x])]);
            }
        }
        auto* line = static_cast<Uint8*>(surface->pixels) + (area.y + y) * surface->pitch;
        std::memcpy(line + area.x * sizeof(Pixel), pattern.data(), area.w * sizeof(Pixel));
    }
}

void paintFillByFill(SDL_Surface* surface, const Fills& all) {
    for (int fill = 0; fill < fills; ++fill) {
        fillRect(surface, &all.rects[fill], all.pixels[fill]);
    }
}

}  // namespace

// Each fill covers the inside of the one before, so only a one-pixel ring of
// it stays in sight; every pixel is painted once, with the last fill that
// reaches it.
void drawGlowFrame(SDL_Surface* surface, SDL_Rect& rect, const GlowColor& color) {
    const Fills all = fillsOf(surface->format, rect, color);
    if (!paintableByRows(surface)) {
        paintFillByFill(surface, all);
        return;
    }
    // Rows and columns outside the first fill are touched by none.
    SDL_Rect area;
    if (!clipToSurface(surface, &all.rects[0], area)) {
        return;
    }
    withPixels(surface, [&] {
        if (surface->format->BytesPerPixel == 4) {
            paintRows<Uint32>(surface, all, area);
        } else {
            paintRows<Uint16>(surface, all, area);
        }
    });
}
