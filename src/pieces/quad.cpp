// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/quad.h"

#include <algorithm>

#include "audio/sound.h"
#include "pieces/block_colors.h"
#include "platform/random_draws.h"
#include "render/fill_rect.h"

namespace {

// Builds a random four-block piece, moves and turns it against the grid, and draws it with its
// drop guides. Sideways moves, turns and falls change the blocks first, then test them, and put
// them back if one is not free. A fall that is blocked lands the piece: its blocks go into the
// grid and the stored flag stops the destructor from deleting them. Block 0 serves as the
// reference for turns, placement and sounds.
struct Offset {
    int columns;
    int rows;
};

// Cells of blocks 1 to 3 from the pivot, per shape: bar, L, J, T, square, and
// the two upright steps.
const Offset shapeOffsets[quadShapes][3] = {
    {{0, -1}, {0, 1}, {0, 2}}, {{0, -1}, {0, 1}, {1, 1}}, {{0, -1}, {0, 1}, {-1, 1}},
    {{-1, 0}, {1, 0}, {0, 1}}, {{1, 0}, {1, 1}, {0, 1}},  {{0, -1}, {-1, 0}, {-1, 1}},
    {{0, -1}, {1, 0}, {1, 1}},
};

constexpr int kickAttempts = 4;
// Keeps one bit of each byte of the mapped pixel: with eight-bit channels a component of 255
// becomes 8 and one of 0 stays 0.
constexpr Uint32 guideMask = 0x08080808;
constexpr Uint16 guideHeight = gridRows * cellSize;

}  // namespace

Quad::Quad(int column, int row, Grid* grid, uint8_t colorCount) : blocks{}, grid(grid) {
    type = static_cast<uint8_t>(drawRand() % quadShapes);
    blocks[0] = new Block(column, row, static_cast<uint8_t>(drawRand() % colorCount));
    for (int index = 1; index < 4; ++index) {
        const Offset& offset = shapeOffsets[type][index - 1];
        blocks[index] = new Block(column + offset.columns, row + offset.rows,
                                  static_cast<uint8_t>(drawRand() % colorCount));
    }
}

Quad::~Quad() {
    if (stored) {
        return;
    }
    for (Block* block : blocks) {
        delete block;
    }
}

int Quad::fall() {
    bool blocked = false;
    // The loop must not stop at the first blocked block: all four have to move down, because a
    // landing raises all four again.
    for (Block* block : blocks) {
        if (block->fall(*grid)) {
            blocked = true;
        }
    }
    if (!blocked) {
        return quadMoved;
    }
    for (Block* block : blocks) {
        block->rise();
    }
    for (Block* block : blocks) {
        block->settle();
    }
    // Checked for the whole piece before anything is stored, since place cannot index a negative
    // row. A stranded piece keeps its blocks, and its destructor deletes them.
    for (const Block* block : blocks) {
        if (block->row() < 0) {
            return quadStranded;
        }
    }
    store();
    return quadStored;
}

void Quad::store() {
    for (Block* block : blocks) {
        block->place(*grid);
    }
    stored = true;
}

void Quad::moveLeft() {
    shift(-1, soundMoveLeft);
}

void Quad::moveRight() {
    shift(1, soundMoveRight);
}

void Quad::shift(int columns, int soundKind) {
    for (Block* block : blocks) {
        block->setCol(block->col() + columns);
    }
    // The test starts only when all four blocks have moved, so the undo can shift each of them
    // back. A blocked move makes no sound.
    for (const Block* block : blocks) {
        if (block->collides(*grid) != collisionFree) {
            for (Block* back : blocks) {
                back->setCol(back->col() - columns);
            }
            return;
        }
    }
    announce(soundKind);
}

void Quad::rotateClockwise() {
    if (type == squareShape) {
        tradeSquareCells(false);
    } else {
        turn(false, soundTurnClockwise);
    }
}

void Quad::rotateCounterClockwise() {
    if (type == squareShape) {
        tradeSquareCells(true);
    } else {
        turn(true, soundTurnCounterClockwise);
    }
}

// A kick is an ordinary move, so only a shift of one column can rescue a turn:
// once a kick stands, all four blocks are free and the kicking ends.
void Quad::turn(bool counterClockwise, int soundKind) {
    // Taken before any kick, for the undo below. That stays correct because the undo is reached
    // only if no kick stood: a kick that stands leaves all blocks free. An upright bar with its
    // pivot in column 0, turned counterclockwise, covers columns -1 to 2, and one kick brings it
    // to 0 to 3. Turned clockwise it covers -2 to 1, one kick is not enough, and the turn is
    // undone.
    const int pivotColumn = blocks[0]->col();
    const int pivotRow = blocks[0]->row();
    for (int index = 1; index < 4; ++index) {
        blocks[index]->rotateAbout(pivotColumn, pivotRow, counterClockwise);
    }
    for (int kick = 0; kick < kickAttempts && anyBlockReports(collisionLeftWall); ++kick) {
        moveRight();
    }
    for (int kick = 0; kick < kickAttempts && anyBlockReports(collisionRightWall); ++kick) {
        moveLeft();
    }
    // The pivot is left out because the turn does not move it, and a kick that stood has already
    // tested it.
    for (int index = 1; index < 4; ++index) {
        if (blocks[index]->collides(*grid) != collisionFree) {
            for (int back = 1; back < 4; ++back) {
                blocks[back]->rotateAbout(pivotColumn, pivotRow, !counterClockwise);
            }
            return;
        }
    }
    announce(soundKind);
}

// The square's cells stay; each block moves one place around them, so only
// the colours turn.
void Quad::tradeSquareCells(bool counterClockwise) {
    // All cells are copied first, since the second loop overwrites positions that later blocks
    // still need.
    int columns[4];
    int rows[4];
    for (int index = 0; index < 4; ++index) {
        columns[index] = blocks[index]->col();
        rows[index] = blocks[index]->row();
    }
    // Blocks 0 to 3 lie clockwise around the square, so taking the next block's cell turns
    // clockwise and taking the cell three further on, the previous one, turns back. The cyclic
    // order survives each trade.
    const int step = counterClockwise ? 3 : 1;
    for (int index = 0; index < 4; ++index) {
        const int from = (index + step) % 4;
        blocks[index]->setCol(columns[from]);
        blocks[index]->setRow(rows[from]);
    }
}

// Compares the exact result, so a turn blocked only by the stack or the floor gets no kick.
bool Quad::anyBlockReports(int collision) const {
    for (const Block* block : blocks) {
        if (block->collides(*grid) == collision) {
            return true;
        }
    }
    return false;
}

void Quad::announce(int soundKind) const {
    const Block& pivot = *blocks[0];
    playSound(pivot.color(), pivot.col(), pivot.row(), soundKind);
}

void Quad::moveTo(int column, int row) {
    // Both distances are worked out before the loop, which moves block 0 as well.
    const int columns = column - blocks[0]->col();
    const int rows = row - blocks[0]->row();
    for (Block* block : blocks) {
        block->setCol(block->col() + columns);
        block->setRow(block->row() + rows);
    }
}

void Quad::burst() const {
    for (const Block* block : blocks) {
        block->burst();
    }
}

// Guides of blocks in one column overlap, and a later guide covers an earlier
// one where they do: the earlier guide shows only where no later guide of its
// column reaches. All guides have one height, so what shows is one strip.
SDL_Rect Quad::visibleGuide(int index) const {
    const Block& block = *blocks[index];
    int top = block.rect.y;
    int bottom = block.rect.y + guideHeight;
    // Later guides are compared with this block's own top, as top itself may move down in the
    // loop. For an upright bar with its pivot at row 5, block 1 starts at 128 and block 2 at 192,
    // so guide 1 shows from 128 to 192.
    const int start = top;
    for (int later = index + 1; later < 4; ++later) {
        const SDL_Rect& other = blocks[later]->rect;
        if (other.x != block.rect.x) {
            continue;
        }
        if (other.y <= start) {
            top = std::max(top, other.y + guideHeight);
        } else {
            bottom = std::min(bottom, static_cast<int>(other.y));
        }
    }
    // A guide that is wholly covered can end up with bottom above top; without the limit at 0 the
    // negative height would wrap to a huge unsigned one.
    return {block.rect.x, static_cast<Sint16>(top), cellSize,
            static_cast<Uint16>(std::max(0, bottom - top))};
}

void Quad::markGuideCells(CellMarks& cells) const {
    for (const Block* block : blocks) {
        const int column = block->col();
        if (column < 0 || column >= gridColumns) {
            continue;
        }
        const int top = std::max(block->row(), 0);
        // A block at row -1 has a guide that ends after row 18, so row 19 is not marked for it.
        const int bottom = std::min(block->row() + guideHeight / cellSize, gridRows);
        for (int row = top; row < bottom; ++row) {
            cells[column][row] = true;
        }
    }
}

void Quad::display(SDL_Surface* surface, bool inField) const {
    for (int index = 0; inField && index < 4; ++index) {
        const SDL_Rect guide = visibleGuide(index);
        if (guide.h == 0) {
            continue;
        }
        const SDL_Color& color = blockColors[blocks[index]->color()];
        fillRect(surface, &guide,
                 SDL_MapRGB(surface->format, color.r, color.g, color.b) & guideMask);
    }
    for (const Block* block : blocks) {
        block->draw(surface);
    }
}
