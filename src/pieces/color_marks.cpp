// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/color_marks.h"

#include "pieces/block_colors.h"
#include "render/fill_rect.h"

namespace {

bool marksShown = false;

constexpr SDL_Color nearBlack = {24, 24, 24, 0};
constexpr SDL_Color nearWhite = {240, 240, 240, 0};

SDL_Rect rect(int x, int y, int w, int h) {
    return {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
            static_cast<Uint16>(h)};
}

// Simple shapes, centred in the cell and well inside its darkest rings, each
// unlike the others in outline even where two of them overlap.
const std::vector<SDL_Rect> marks[blockColorCount] = {
    {rect(10, 10, 12, 12)},
    {rect(7, 7, 18, 4), rect(7, 21, 18, 4), rect(7, 11, 4, 10), rect(21, 11, 4, 10)},
    {rect(5, 13, 22, 6)},
    {rect(13, 5, 6, 22)},
    {rect(5, 13, 22, 6), rect(13, 5, 6, 8), rect(13, 19, 6, 8)},
    {rect(6, 6, 8, 8), rect(18, 6, 8, 8), rect(6, 18, 8, 8), rect(18, 18, 8, 8)},
};

// By the colour's brightness to the eye (weights of 299, 587 and 114 out of
// 1000): a dark mark on a light block, a light one on a dark block.
bool isLight(const SDL_Color& color) {
    return 299 * color.r + 587 * color.g + 114 * color.b >= 128 * 1000;
}

void fillRects(SDL_Surface* surface, int x, int y, const std::vector<SDL_Rect>& rects, int grow,
               const SDL_Color& color) {
    const Uint32 pixel = SDL_MapRGB(surface->format, color.r, color.g, color.b);
    for (const SDL_Rect& part : rects) {
        const SDL_Rect area =
            rect(x + part.x - grow, y + part.y - grow, part.w + 2 * grow, part.h + 2 * grow);
        fillRect(surface, &area, pixel);
    }
}

}  // namespace

void setColorMarks(bool on) {
    marksShown = on;
}

bool colorMarksShown() {
    return marksShown;
}

const std::vector<SDL_Rect>& markOf(uint8_t colorIndex) {
    return marks[colorIndex];
}

MarkColors markColorsOf(uint8_t colorIndex) {
    return isLight(blockColors[colorIndex]) ? MarkColors{nearBlack, nearWhite}
                                            : MarkColors{nearWhite, nearBlack};
}

void drawMark(SDL_Surface* surface, int x, int y, uint8_t colorIndex) {
    const MarkColors colors = markColorsOf(colorIndex);
    fillRects(surface, x, y, markOf(colorIndex), 1, colors.outline);
    fillRects(surface, x, y, markOf(colorIndex), 0, colors.mark);
}
