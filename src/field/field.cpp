// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/field.h"

#include "field/row_sweep.h"
#include "render/fill_rect.h"

namespace {

// Pieces wait in the preview with their pivot here.
constexpr int previewColumn = 1;
constexpr int previewRow = 1;

}  // namespace

Field::Field() {
    resetRowSweep();
    nextQuad = makeQuad();
}

Field::~Field() {
    // A block is either in the grid or in a falling region that lifted it out, so the two loops
    // together delete each one once. The pieces go with their unique_ptrs.
    for (auto& column : grid) {
        for (Block* block : column) {
            delete block;
        }
    }
    for (const Region& region : fallingRegions) {
        for (Block* block : region.blocks()) {
            delete block;
        }
    }
}

std::unique_ptr<Quad> Field::makeQuad() {
    // The piece keeps working on this grid by address, which holds because a Field cannot be
    // copied or moved.
    return std::make_unique<Quad>(previewColumn, previewRow, &grid, colorCount);
}

void Field::speedUp() {
    // speed is unsigned: without this test it would reach 0 and then wrap round to a huge number.
    if (speed > 1) {
        --speed;
    }
}

void Field::display(SDL_Surface* surface) const {
    if (currentQuad) {
        currentQuad->display(surface, true);
    }
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (grid[column][row] != nullptr) {
                grid[column][row]->draw(surface);
            }
        }
    }
    if (chaining) {
        for (const Region& region : fallingRegions) {
            region.draw(surface);
        }
    }
}

// The blocks display draws: the piece's, the stack's, and while a chain runs
// the falling parts'.
template <typename Visit>
void Field::forEachShownBlock(Visit visit) const {
    if (currentQuad) {
        for (int index = 0; index < 4; ++index) {
            visit(currentQuad->block(index));
        }
    }
    for (const auto& column : grid) {
        for (const Block* block : column) {
            if (block != nullptr) {
                visit(*block);
            }
        }
    }
    // The same condition as in display. If the two differed, the marked cells would no longer
    // match the painted ones.
    if (!chaining) {
        return;
    }
    for (const Region& region : fallingRegions) {
        for (const Block* block : region.blocks()) {
            visit(*block);
        }
    }
}

void Field::markCellsPaintedWhole(CellMarks& cells) const {
    if (currentQuad) {
        currentQuad->markGuideCells(cells);
    }
    forEachShownBlock([&cells](const Block& block) {
        if (block.highlighted) {
            markCellOf(cells, block);
        }
    });
}

void Field::markCellsDrawn(CellMarks& cells) const {
    if (currentQuad) {
        currentQuad->markGuideCells(cells);
    }
    forEachShownBlock([&cells](const Block& block) { markCellOf(cells, block); });
}

void Field::displayNext(SDL_Surface* surface) const {
    fillRect(surface, nullptr, 0);
    nextQuad->display(surface, false);
}

namespace {

// Holds null until getField makes a Field, and again after discardField.
std::unique_ptr<Field>& theField() {
    static std::unique_ptr<Field> field;
    return field;
}

}  // namespace

void discardField() {
    theField().reset();
}

Field* getField(bool reset) {
    std::unique_ptr<Field>& field = theField();
    // The old Field is destroyed before the new one is built, so two never exist at once. Pointers
    // from earlier calls dangle after a reset and must be fetched again.
    if (reset) {
        field.reset();
    }
    if (!field) {
        field = std::make_unique<Field>();
    }
    return field.get();
}
