// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// What SDL_BlitSurface puts on screen for the whole panel at (x, y), pixel for
// pixel, clipped to the screen's clip rectangle. A plain panel of eight bits a
// channel goes onto a screen of two bytes a pixel by shifting each channel
// down to the screen's bits, or onto a screen of its own format by copying
// rows; SDL's general converter does the same work a pixel at a time. Other
// pairs of surfaces are handed to SDL_BlitSurface. Game thread only.
void blitPanel(SDL_Surface* panel, SDL_Surface* screen, int x, int y);

// The same for the part of the panel within `part` (in the panel's own
// pixels), which lands where it lies in the whole panel at (x, y).
void blitPanelPart(SDL_Surface* panel, const SDL_Rect& part, SDL_Surface* screen, int x, int y);
