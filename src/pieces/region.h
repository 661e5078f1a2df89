// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "pieces/block.h"
#include "pieces/grid.h"

// Results of Region::fall.
constexpr int regionMoved = 0;   // one row down, still out of the grid
constexpr int regionLanded = 1;  // back where it was and stored into the grid

// Colour for Region::identifyRegion that follows blocks of every colour.
constexpr uint8_t anyColor = 255;

// Marks the cell where the block stands; one outside the well marks nothing.
void markCellOf(CellMarks& marks, const Block& block);

// A group of blocks of the stack: a same-colour group to measure or shatter,
// or a loose part of the stack that falls as one. A Region is a value: copies
// share the block pointers and the grid, and no Region ever owns a block.
// Game thread only.
class Region {
  public:
    explicit Region(Grid* grid) : grid(grid) {}

    unsigned size() const { return static_cast<unsigned>(blockList.size()); }
    void clear() { blockList.clear(); }
    // No test for a block already in the list.
    void append(Block* block) { blockList.push_back(block); }
    const std::vector<Block*>& blocks() const { return blockList; }

    // Adds the group that holds cell (column, row): the blocks joined to it
    // edge to edge that have the given colour, or any colour for anyColor.
    // What the list already holds counts as visited, so callers that want a
    // fresh group clear it first. Depth first: below, above, left, right.
    void identifyRegion(int column, int row, uint8_t color);
    // Empties every cell that holds one of the region's blocks; cells that
    // hold another block, or none, are left alone.
    void lift();
    // For a lifted region: one row down if every block is free there
    // (regionMoved); otherwise the blocks stay and go back into the grid
    // (regionLanded), crushing what a piece left in their cells. An invalid region does not move
    // and reports regionLanded.
    int fall();
    // No empty entry, no block beyond the last column or row.
    bool isValid() const;
    // Empties each block's cell and shatters the block, in list order, then
    // empties the list.
    void shatter();
    void draw(SDL_Surface* surface) const;

  private:
    void fill(int column, int row, uint8_t color, CellMarks& listed);
    bool visited(int column, int row, const Block* block, const CellMarks& listed) const;

    std::vector<Block*> blockList;
    Grid* grid;
};
