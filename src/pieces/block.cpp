// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/block.h"

#include "audio/sound.h"
#include "pieces/block_colors.h"
#include "pieces/block_tiles.h"
#include "pieces/color_marks.h"
#include "platform/random_draws.h"
#include "render/fill_rect.h"
#include "render/particles.h"

namespace {

// Holds the single cells that pieces and the stack are built of: their position, collision test,
// drawing and destruction. A move changes the pixel rectangle before the grid is tested, so a
// caller undoes a move that fails; place then writes the block into the grid. Drawing tries a
// ready-made tile first and falls back to nested fills. Constructors and destructor share one
// count of living blocks.
int blocksAlive = 0;

constexpr int sparksPerBurst = 30;
constexpr int sparkChances = 30;

void fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 pixel) {
    const SDL_Rect area = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                           static_cast<Uint16>(h)};
    fillRect(surface, &area, pixel);
}

}  // namespace

Block::Block(int column, int row, uint8_t color)
    : rect{static_cast<Sint16>(column * cellSize), static_cast<Sint16>(row * cellSize), cellSize,
           cellSize},
      falling(1),
      highlighted(0),
      colorIndex(color) {
    ++blocksAlive;
}

// A copy is destroyed like any other block, so it must be counted too, or the count would end too
// low.
Block::Block(const Block& other)
    : rect(other.rect),
      falling(other.falling),
      highlighted(other.highlighted),
      colorIndex(other.colorIndex) {
    ++blocksAlive;
}

Block::~Block() {
    --blocksAlive;
}

int liveBlocks() {
    return blocksAlive;
}

int Block::collides(const Grid& grid) const {
    const int column = col();
    const int cellRow = row();
    if (column < 0) {
        return collisionLeftWall;
    }
    if (column >= gridColumns) {
        return collisionRightWall;
    }
    if (cellRow >= gridRows) {
        return collisionBlocked;
    }
    // Rows above the well must be ruled out before the lookup, as they would index outside the
    // array. A block already stored in the grid finds itself here and reports blocked.
    if (cellRow < 0 || grid[column][cellRow] == nullptr) {
        return collisionFree;
    }
    return collisionBlocked;
}

bool Block::fall(const Grid& grid) {
    rect.y = static_cast<Sint16>(rect.y + cellSize);
    return collides(grid) != collisionFree;
}

void Block::place(Grid& grid) {
    Block*& cell = grid[col()][row()];
    if (cell != nullptr && cell != this) {
        Block* crushed = cell;
        // Emptied before shatter deletes the block, so that the grid does not keep a pointer to
        // it.
        cell = nullptr;
        crushed->shatter();
    }
    cell = this;
}

void Block::rotateAbout(int pivotColumn, int pivotRow, bool counterClockwise) {
    const int dc = col() - pivotColumn;
    const int dr = row() - pivotRow;
    // Rows grow downwards, so clockwise takes (dc, dr) to (-dr, dc): a block just above the pivot,
    // (0, -1), goes to (1, 0), on its right.
    if (counterClockwise) {
        setCol(pivotColumn + dr);
        setRow(pivotRow - dc);
    } else {
        setCol(pivotColumn - dr);
        setRow(pivotRow + dc);
    }
}

void Block::draw(SDL_Surface* surface) const {
    const bool wholeCell = rect.w == cellSize && rect.h == cellSize;
    if (wholeCell && paintBlockTile(surface, rect.x, rect.y, colorIndex, highlighted != 0)) {
        return;
    }
    drawFillByFill(surface);
}

// The bevel as nested fills, for surfaces the tiles do not serve.
void Block::drawFillByFill(SDL_Surface* surface) const {
    const SDL_Color& target = blockColors[colorIndex];
    if (highlighted) {
        fill(surface, rect.x, rect.y, rect.w, rect.h,
             SDL_MapRGB(surface->format, target.r, target.g, target.b));
    }
    // For a 32-pixel cell the step is 15: the first fill is 30 pixels wide at level 15, the
    // fifteenth 2 pixels wide at level 225.
    const int step = 510 / rect.w;
    int red = 0;
    int green = 0;
    int blue = 0;
    int x = rect.x;
    int y = rect.y;
    int w = rect.w;
    int h = rect.h;
    // Each ring one pixel further in is one step brighter; the outermost ring
    // is never painted here.
    while (w > 0 && h > 0) {
        x += 1;
        y += 1;
        w -= 2;
        h -= 2;
        red = brightenBevel(red, target.r, step);
        green = brightenBevel(green, target.g, step);
        blue = brightenBevel(blue, target.b, step);
        fill(surface, x, y, w, h, SDL_MapRGB(surface->format, red, green, blue));
    }
    if (colorMarksShown()) {
        drawMark(surface, rect.x, rect.y, colorIndex);
    }
}

void Block::shatter() {
    playSound(colorIndex, col(), row(), soundShatter);
    // A fresh draw before every test: n sparks take n + 1 draws.
    for (int n = 0; n < drawRand() % sparkChances; ++n) {
        spawnParticle(rect.x, rect.y, colorIndex);
    }
    // Comes last because the sound and the sparks read the block's members; the block must have
    // been made with new.
    delete this;
}

void Block::burst() const {
    for (int spark = 0; spark < sparksPerBurst; ++spark) {
        spawnBouncyParticle(rect.x + cellSize / 2, rect.y + cellSize / 2, colorIndex);
    }
}
