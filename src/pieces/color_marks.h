// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Colour patterns: every block carries a mark of its colour's own shape over
// its bevel, so that a player who cannot tell the colours apart can still
// tell every block's colour. Red a dot, green a ring, blue a bar across,
// yellow a bar upright, cyan a cross, magenta four dots. A mark is drawn in
// near black on the light colours (green, yellow, cyan) and near white on
// the dark ones (red, blue, magenta), with a one-pixel outline of the other,
// so that it stands out from its block in any colour and to any eye. Off
// unless the player asks. Game thread only.

void setColorMarks(bool on);
bool colorMarksShown();

// The rectangles of a colour's mark inside a block's 32-pixel cell.
const std::vector<SDL_Rect>& markOf(uint8_t colorIndex);

// The mark's own colour and its outline's.
struct MarkColors {
    SDL_Color mark;
    SDL_Color outline;
};
MarkColors markColorsOf(uint8_t colorIndex);

// Draws a colour's mark on the block whose cell starts at (x, y): its
// outline, then the mark over it, each rectangle a fill clipped to the
// surface. For surfaces the block tiles do not serve.
void drawMark(SDL_Surface* surface, int x, int y, uint8_t colorIndex);
