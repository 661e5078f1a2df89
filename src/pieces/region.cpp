// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/region.h"

#include <algorithm>

void markCellOf(CellMarks& marks, const Block& block) {
    const int column = block.col();
    const int row = block.row();
    if (column >= 0 && column < gridColumns && row >= 0 && row < gridRows) {
        marks[column][row] = true;
    }
}

// The cells where entries stand are marked once, so the visited test looks
// at one mark instead of the whole list.
void Region::identifyRegion(int column, int row, uint8_t color) {
    CellMarks listed{};
    for (const Block* entry : blockList) {
        if (entry != nullptr) {
            markCellOf(listed, *entry);
        }
    }
    fill(column, row, color, listed);
}

void Region::fill(int column, int row, uint8_t color, CellMarks& listed) {
    if (column < 0 || column >= gridColumns || row < 0 || row >= gridRows) {
        return;
    }
    Block* block = (*grid)[column][row];
    if (block == nullptr) {
        return;
    }
    if (color != anyColor && block->color() != color) {
        return;
    }
    if (visited(column, row, block, listed)) {
        return;
    }
    append(block);
    markCellOf(listed, *block);
    fill(column, row + 1, color, listed);
    fill(column, row - 1, color, listed);
    fill(column - 1, row, color, listed);
    fill(column + 1, row, color, listed);
}

// Visited when an entry stands at the cell, or the cell's block is itself an
// entry. A block that stands where it is kept is listed only if its cell is
// marked; only a block kept out of its place needs the list searched.
bool Region::visited(int column, int row, const Block* block, const CellMarks& listed) const {
    if (listed[column][row]) {
        return true;
    }
    if (block->isAt(column, row)) {
        return false;
    }
    return std::find(blockList.begin(), blockList.end(), block) != blockList.end();
}

void Region::lift() {
    for (Block* block : blockList) {
        Block*& cell = (*grid)[block->col()][block->row()];
        if (cell == block) {
            cell = nullptr;
        }
    }
}

int Region::fall() {
    if (!isValid()) {
        return regionLanded;
    }
    bool blocked = false;
    for (Block* block : blockList) {
        if (block->fall(*grid)) {
            blocked = true;
        }
    }
    if (!blocked) {
        return regionMoved;
    }
    for (Block* block : blockList) {
        block->rise();
    }
    for (Block* block : blockList) {
        block->place(*grid);
    }
    return regionLanded;
}

bool Region::isValid() const {
    for (const Block* block : blockList) {
        if (block == nullptr || block->col() >= gridColumns || block->row() >= gridRows) {
            return false;
        }
    }
    return true;
}

void Region::shatter() {
    for (Block* block : blockList) {
        (*grid)[block->col()][block->row()] = nullptr;
        block->shatter();
    }
    blockList.clear();
}

void Region::draw(SDL_Surface* surface) const {
    for (const Block* block : blockList) {
        block->draw(surface);
    }
}
