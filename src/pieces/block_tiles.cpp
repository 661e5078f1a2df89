// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/block_tiles.h"

#include <algorithm>
#include <array>

#include "pieces/block_colors.h"
#include "pieces/color_marks.h"
#include "pieces/grid.h"
#include "render/surface_access.h"

namespace {

using Tile = std::array<std::array<Uint32, cellSize>, cellSize>;

// The rings' pixels, mapped through one surface's pixel format, plain and
// with the colour's mark over them. The panels all share one format, so a
// single set serves the whole game, and colour patterns cost no more a
// frame than plain blocks.
struct TileSet {
    SDL_PixelFormat format{};
    std::array<Tile, blockColorCount> tiles{};
    std::array<Tile, blockColorCount> markedTiles{};
    bool made = false;
};

TileSet tileSet;

bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask && a.Amask == b.Amask &&
           a.Rshift == b.Rshift && a.Gshift == b.Gshift && a.Bshift == b.Bshift &&
           a.Ashift == b.Ashift && a.Rloss == b.Rloss && a.Gloss == b.Gloss && a.Bloss == b.Bloss &&
           a.Aloss == b.Aloss;
}

int ringOf(int column, int row) {
    return std::min(std::min(column, row), std::min(cellSize - 1 - column, cellSize - 1 - row));
}

// Ring k holds the pixel of the k-th nested fill; ring 0 the highlight.
std::array<Uint32, cellSize / 2> ringPixels(SDL_PixelFormat* format, const SDL_Color& color) {
    std::array<Uint32, cellSize / 2> pixels{};
    pixels[0] = SDL_MapRGB(format, color.r, color.g, color.b);
    const int step = 510 / cellSize;
    int red = 0;
    int green = 0;
    int blue = 0;
    for (int ring = 1; ring < cellSize / 2; ++ring) {
        red = brightenBevel(red, color.r, step);
        green = brightenBevel(green, color.g, step);
        blue = brightenBevel(blue, color.b, step);
        pixels[ring] = SDL_MapRGB(format, red, green, blue);
    }
    return pixels;
}

void makeTile(Tile& tile, SDL_PixelFormat* format, const SDL_Color& color) {
    const std::array<Uint32, cellSize / 2> pixels = ringPixels(format, color);
    for (int row = 0; row < cellSize; ++row) {
        for (int column = 0; column < cellSize; ++column) {
            tile[row][column] = pixels[ringOf(column, row)];
        }
    }
}

void paintRects(Tile& tile, const std::vector<SDL_Rect>& rects, int grow, Uint32 pixel) {
    for (const SDL_Rect& part : rects) {
        for (int row = part.y - grow; row < part.y + part.h + grow; ++row) {
            std::fill_n(&tile[row][part.x - grow], part.w + 2 * grow, pixel);
        }
    }
}

// As drawMark paints it: the outline, then the mark over it.
void markTile(Tile& tile, SDL_PixelFormat* format, uint8_t color) {
    const MarkColors colors = markColorsOf(color);
    const std::vector<SDL_Rect>& mark = markOf(color);
    paintRects(tile, mark, 1,
               SDL_MapRGB(format, colors.outline.r, colors.outline.g, colors.outline.b));
    paintRects(tile, mark, 0, SDL_MapRGB(format, colors.mark.r, colors.mark.g, colors.mark.b));
}

const TileSet& tilesFor(SDL_PixelFormat* format) {
    if (!tileSet.made || !sameFormat(tileSet.format, *format)) {
        for (int color = 0; color < blockColorCount; ++color) {
            makeTile(tileSet.tiles[color], format, blockColors[color]);
            tileSet.markedTiles[color] = tileSet.tiles[color];
            markTile(tileSet.markedTiles[color], format, static_cast<uint8_t>(color));
        }
        tileSet.format = *format;
        tileSet.made = true;
    }
    return tileSet;
}

// The part of a block's own rectangle, in tile coordinates [first, last),
// that lies inside the clip range [clipFrom, clipTo) of one axis.
struct Span {
    int first;
    int last;
};

Span clipped(int at, int clipFrom, int clipTo, int inset) {
    return {std::max(inset, clipFrom - at), std::min(cellSize - inset, clipTo - at)};
}

// Whole rows of a plain or a highlighted block have a length known here, so
// they are copied without a call.
void copyPixels(const Uint32* from, Uint32* to, int count) {
    if (count == cellSize) {
        std::copy_n(from, cellSize, to);
    } else if (count == cellSize - 2) {
        std::copy_n(from, cellSize - 2, to);
    } else {
        std::copy_n(from, count, to);
    }
}

}  // namespace

bool paintBlockTile(SDL_Surface* surface, int x, int y, uint8_t colorIndex, bool highlighted) {
    if (surface->format->BytesPerPixel != 4 || surface->format->palette != nullptr) {
        return false;
    }
    const TileSet& set = tilesFor(surface->format);
    const Tile& tile = colorMarksShown() ? set.markedTiles[colorIndex] : set.tiles[colorIndex];
    const SDL_Rect& clip = surface->clip_rect;
    const int inset = highlighted ? 0 : 1;
    const Span columns = clipped(x, clip.x, clip.x + clip.w, inset);
    const Span rows = clipped(y, clip.y, clip.y + clip.h, inset);
    if (columns.first >= columns.last || rows.first >= rows.last) {
        return true;
    }
    const int count = columns.last - columns.first;
    withPixels(surface, [&] {
        for (int row = rows.first; row < rows.last; ++row) {
            auto* line = static_cast<Uint8*>(surface->pixels) + (y + row) * surface->pitch;
            copyPixels(&tile[row][columns.first],
                       reinterpret_cast<Uint32*>(line) + x + columns.first, count);
        }
    });
    return true;
}
