// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/field.h"
#include "score/score.h"

// The scan goes on after a group has gone, so one frame can clear several
// groups, each a clear of its own in the chain. The cells of every group
// already examined are marked, where a list of them would be searched.
void Field::colorclear() {
    if (sweeping || chaining) {
        return;
    }
    Score* score = getScore(false);
    Region group(&grid);
    CellMarks visited{};
    for (int32_t column = 0; column < gridColumns; ++column) {
        for (int32_t row = 0; row < gridRows; ++row) {
            const Block* block = grid[column][row];
            if (block == nullptr) {
                continue;
            }
            group.clear();
            if (visited[column][row]) {
                continue;
            }
            group.identifyRegion(column, row, block->color());
            for (const Block* member : group.blocks()) {
                markCellOf(visited, *member);
            }
            const auto size = static_cast<int32_t>(group.size());
            if (size < colorCount) {
                continue;
            }
            score->addBonus(bonusGroup, size);
            score->addMultiplier(multiplierGroupExcess, size - colorCount);
            chaining = true;
            group.shatter();
            countClearInChain();
        }
    }
}
