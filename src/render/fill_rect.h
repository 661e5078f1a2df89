// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// What SDL_FillRect paints, pixel for pixel: rect (or, when null, the whole
// clip rectangle) clipped to the surface's clip rectangle and filled with
// pixel. Software surfaces of two or four bytes a pixel are filled row by row
// as wide as the processor writes; SDL's own fill goes four bytes at a time.
// Any other surface is handed to SDL_FillRect. rect is left as it was.
// Game thread only.
void fillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 pixel);
