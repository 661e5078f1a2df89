// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/field.h"

void Field::chunk() {
    if (splitPending) {
        splitStack();
    }
    for (auto region = fallingRegions.begin(); region != fallingRegions.end();) {
        if (region->fall() == regionLanded) {
            region = fallingRegions.erase(region);
        } else {
            ++region;
        }
    }
    if (fallingRegions.empty()) {
        chaining = false;
        splitPending = true;
    }
}

// Bottom row first, left to right: a part that lands is back in the grid
// before the parts above it take their turn in the same step.
void Field::splitStack() {
    for (int row = gridRows - 1; row >= 0; --row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (grid[column][row] == nullptr) {
                continue;
            }
            Region part(&grid);
            part.identifyRegion(column, row, anyColor);
            part.lift();
            fallingRegions.push_back(part);
        }
    }
    splitPending = false;
}
