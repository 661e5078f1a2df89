#include "pieces/region.h"

void Region::identifyRegion(int column, int row, uint8_t color) {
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
    if (visited(column, row, block)) {
        return;
    }
    append(block);
    identifyRegion(column, row + 1, color);
    identifyRegion(column, row - 1, color);
    identifyRegion(column - 1, row, color);
    identifyRegion(column + 1, row, color);
}

bool Region::visited(int column, int row, const Block* block) const {
    for (const Block* entry : blockList) {
        if (entry == block || entry->isAt(column, row)) {
            return true;
        }
    }
    return false;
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
