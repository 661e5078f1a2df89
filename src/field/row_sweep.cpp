// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/row_sweep.h"

#include "field/field.h"
#include "score/score.h"

int32_t sweepColumn = 0;
std::array<bool, gridRows> markedRows{};

void resetRowSweep() {
    sweepColumn = 0;
    markedRows.fill(false);
}

void Field::rowclear() {
    if (chaining) {
        return;
    }
    if (sweeping) {
        sweepNextColumn();
    } else {
        markFullRows();
    }
}

// Nothing else changes the grid while a sweep runs (gravity is held), so the
// marked rows only lose blocks to the sweep itself.
void Field::markFullRows() {
    bool anyFull = false;
    for (int row = 0; row < gridRows; ++row) {
        bool full = true;
        for (int column = 0; column < gridColumns && full; ++column) {
            full = grid[column][row] != nullptr;
        }
        if (!full) {
            continue;
        }
        anyFull = true;
        sweeping = true;
        markedRows[row] = true;
        for (int column = 0; column < gridColumns; ++column) {
            grid[column][row]->highlight();
        }
    }
    if (!anyFull) {
        resetRowSweep();
    }
}

// A swept block takes its whole same-colour group along when the group is
// large enough, wherever the group reaches; otherwise it goes alone.
void Field::sweepNextColumn() {
    Score* score = getScore(false);
    Region group(&grid);
    for (int row = 0; row < gridRows; ++row) {
        if (!markedRows[row]) {
            continue;
        }
        Block* block = grid[sweepColumn][row];
        if (block != nullptr) {
            group.identifyRegion(sweepColumn, row, block->color());
            const auto size = static_cast<int32_t>(group.size());
            if (size >= colorCount) {
                score->addBonus(bonusGroup, size);
                score->addMultiplier(multiplierGroupExcess, size - colorCount);
                group.shatter();
            } else {
                group.clear();
                block->shatter();
            }
        }
        grid[sweepColumn][row] = nullptr;
    }
    ++sweepColumn;
    if (sweepColumn < gridColumns) {
        return;
    }
    int32_t rows = 0;
    for (bool marked : markedRows) {
        rows += marked ? 1 : 0;
    }
    resetRowSweep();
    score->addBonus(bonusRows, rows);
    chaining = true;
    sweeping = false;
    countClearInChain();
}
