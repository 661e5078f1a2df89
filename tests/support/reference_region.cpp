// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_region.h"

#include "score/score.h"

namespace {

// A cell of the well, (column, row), as the plain colour scan lists them.
struct _Coord {
    int32_t column;
    int32_t row;

    bool operator==(const _Coord& other) const {
        return column == other.column && row == other.row;
    }
};

}  // namespace

// Flood fill over the four neighbours, appending blocks in the order reached, row + 1 first. The
// list doubles as the record of visited blocks, so it must start empty to gather a whole region;
// anyColor takes in blocks of every colour.
void referenceIdentifyRegion(const Grid& grid, std::vector<Block*>& list, int column, int row,
                             uint8_t color) {
    if (column < 0 || column >= 10 || row < 0 || row >= 20) {
        return;
    }
    Block* block = grid[column][row];
    if (block == nullptr || (color != anyColor && block->color() != color)) {
        return;
    }
    for (const Block* entry : list) {
        // Finding the cell or the block already listed is what ends the recursion between
        // neighbours.
        if (entry->isAt(column, row) || entry == block) {
            return;
        }
    }
    list.push_back(block);
    referenceIdentifyRegion(grid, list, column, row + 1, color);
    referenceIdentifyRegion(grid, list, column, row - 1, color);
    referenceIdentifyRegion(grid, list, column - 1, row, color);
    referenceIdentifyRegion(grid, list, column + 1, row, color);
}

void referenceColorClear(Field& field) {
    // Tested once on entry, so setting chaining further down does not stop this scan and later
    // groups still count.
    if (field.sweeping || field.chaining) {
        return;
    }
    std::vector<_Coord> visited;
    for (int32_t column = 0; column < 10; ++column) {
        for (int32_t row = 0; row < 20; ++row) {
            const Block* block = field.grid[column][row];
            if (block == nullptr) {
                continue;
            }
            bool seen = false;
            for (const _Coord& cell : visited) {
                seen = seen || cell == _Coord{column, row};
            }
            if (seen) {
                continue;
            }
            std::vector<Block*> list;
            referenceIdentifyRegion(field.grid, list, column, row, block->color());
            Region group(&field.grid);
            for (Block* member : list) {
                // Members are noted by the position they report, so the seen test relies on blocks
                // agreeing with their grid cell.
                visited.push_back({member->col(), member->row()});
                group.append(member);
            }
            const auto size = static_cast<int32_t>(list.size());
            // With colorCount 5, a group of 7 scores a bonus for 7 and an excess of 2; a group of
            // 5 has an excess of 0.
            if (size >= field.colorCount) {
                getScore(false)->addBonus(bonusGroup, size);
                getScore(false)->addMultiplier(multiplierGroupExcess, size - field.colorCount);
                field.chaining = true;
                group.shatter();
                // The count is passed on before it goes up: from 0, the first group passes 0 and
                // the second 1.
                getScore(false)->addMultiplier(multiplierChain, field.chainCount);
                ++field.chainCount;
            }
        }
    }
}
