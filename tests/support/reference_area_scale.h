// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "render/surface_ptr.h"

// The 640 × 640 frame (the game's 16-bit one, or any other, such as the
// colours of its entries on a palette) shown `side` pixels on a side on a
// surface of the target's format, by area weighting as plainly as it can be
// written: every screen pixel gathers every frame pixel it overlaps, in the
// colour SDL converts it to, weighted by the overlap's area; each channel (red,
// green, blue, and the pixel's bits besides them) is the weighted sum over
// the screen pixel's area, rounded to the nearest value and a half up.
SurfacePtr referenceAreaScale(const SDL_Surface& frame, const SDL_PixelFormat& target, int side);
