// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// A block's bevel drawn once per colour and pixel format, as the nested fills
// of Block::draw leave it: ring k (k from 1, the ring inside the outermost)
// in the level those fills reach after k steps, and the outermost ring in the
// full table colour, which only a highlighted block paints. Copying a tile's
// rows gives the same pixels as the fills, without painting the middle of the
// block sixteen times over. Game thread only.

// One step of the bevel: a level moves towards one colour component by step,
// and stays once it has reached or passed it.
inline int brightenBevel(int level, int component, int step) {
    return level < component ? level + step : level;
}

// Paints the block at (x, y) on a surface of four bytes a pixel, clipped to
// the surface's clip rectangle; the outermost ring only when highlighted,
// and the colour's mark over the bevel while colour patterns are shown.
// Returns false, painting nothing, for any other surface, which the caller
// then draws fill by fill.
bool paintBlockTile(SDL_Surface* surface, int x, int y, uint8_t colorIndex, bool highlighted);
