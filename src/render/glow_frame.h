// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "render/glow_color.h"

// Draws 21 one-pixel rings inward from the edge of rect, the outermost in
// color and each further one a twentieth darker, down to black at ring 20,
// then fills what is left inside with black. rect is left at that innermost
// rectangle: each ring moves the sides in by one where the width (or height)
// is more than 1. The rings shrink by these rules alone, even where rect
// hangs off the surface and the fills are clipped. Game thread only.
void drawGlowFrame(SDL_Surface* surface, SDL_Rect& rect, const GlowColor& color);
