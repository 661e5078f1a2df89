// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The flood fill and the colour scan as the rules write them: the visited
// test goes through the region's list, and the scan keeps a list of the cells
// it has examined and searches it. The game's own versions must give the same
// lists, in the same order, with the same side effects.

#include <cstdint>
#include <vector>

#include "field/field.h"
#include "pieces/grid.h"

// Adds to list the group that holds (column, row), of colour color or of
// any colour for anyColor; what the list already holds counts as visited.
void referenceIdentifyRegion(const Grid& grid, std::vector<Block*>& list, int column, int row,
                             uint8_t color);

// Field::colorclear with the reference fill: scores, shatters and counts
// every group of at least colorCount blocks.
void referenceColorClear(Field& field);
