// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <vector>

#include "render/axis_cover.h"

// Screen columns of an area of the scaled frame, left to right, in runs
// that are mixed and runs that copy the pixel left of them in every row.
// A screen column whose frame pixels, from the first its left neighbour
// covers to the last it covers itself, are alike in every frame row the
// area covers, mixes to its neighbour's pixels whatever its shares: the
// glow's top and bottom are rows of one colour across the window's right
// half, the well's blocks flat inside, the black the same everywhere.
// The first column of an area is always mixed. Game thread only.
struct ColumnRun {
    int from;  // screen columns, as the area gives them
    int to;
    bool copied;
};

// The runs of `area` (in the scaled frame's own pixels) of the 16-bit
// frame shown as `axis` covers it. A run that copies is at least
// shortestCopiedRun columns long: shorter ones are mixed with those around
// them, where a run of their own would cost more than it saves.
std::vector<ColumnRun> columnRuns(const SDL_Surface& frame, const AxisCover& axis,
                                  const SDL_Rect& area);

constexpr int shortestCopiedRun = 16;
