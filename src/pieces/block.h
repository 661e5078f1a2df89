// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

#include "pieces/grid.h"

// Results of Block::collides.
constexpr int collisionFree = 0;
constexpr int collisionBlocked = 1;    // the cell is occupied or below the floor
constexpr int collisionLeftWall = 2;   // left of column 0
constexpr int collisionRightWall = 3;  // right of column 9

// One 32-pixel cell of colour. Its cell is derived from its pixel rectangle,
// which always lies on whole cells. It belongs to its piece while the piece
// falls, then to the grid; a region that lifts it out of the grid holds it
// until it lands. The score display also draws short-lived local blocks.
// Game thread only.
class Block {
  public:
    Block(int column, int row, uint8_t color);
    Block(const Block& other);
    Block& operator=(const Block& other) = default;
    ~Block();

    int col() const { return rect.x / cellSize; }
    int row() const { return rect.y / cellSize; }
    void setCol(int column) { rect.x = static_cast<Sint16>(column * cellSize); }
    void setRow(int row) { rect.y = static_cast<Sint16>(row * cellSize); }
    uint8_t color() const { return colorIndex; }
    bool isAt(int column, int row) const { return col() == column && this->row() == row; }

    // The walls come first, then the floor, then the cell. A block above the
    // top row is free unless it is beyond a wall: pieces poke out above the
    // well only while entering, and there is no cell up there to look at.
    int collides(const Grid& grid) const;
    // Moves one row down and reports whether it is now not free. A blocked
    // block stays where it is; the caller moves it back with rise.
    bool fall(const Grid& grid);
    void rise() { rect.y = static_cast<Sint16>(rect.y - cellSize); }
    // Stores the block into its own cell, which must lie inside the grid. A
    // cell holds one block: another block found there is crushed, leaving the
    // well with its note and sparks like any destroyed block. That happens
    // only where a piece or a falling part of the stack came to overlap the
    // stack, since each of them tests only the grid.
    void place(Grid& grid);
    // A quarter turn about the pivot cell, clockwise on the screen unless
    // counterClockwise. No test.
    void rotateAbout(int pivotColumn, int pivotRow, bool counterClockwise);

    // A bevelled square that brightens towards its centre, with a bright
    // frame when highlighted, and its colour's mark while colour patterns
    // are shown. Clipped to the surface; the outermost ring of a plain block
    // keeps what was beneath.
    void draw(SDL_Surface* surface) const;
    void highlight() { highlighted = 1; }
    void settle() { falling = 0; }

    // Plays the block's note, throws 0 to 29 sparks from its top-left corner
    // and deletes the block. The caller must not use it afterwards and must
    // empty any grid cell that still holds it.
    void shatter();
    // Throws 30 bouncy sparks from the block's centre; the block stays.
    void burst() const;

    SDL_Rect rect;        // column × 32, row × 32, 32, 32
    uint8_t falling;      // 1 until its piece lands; read by nothing in the rules
    uint8_t highlighted;  // its row was found full
    uint8_t colorIndex;   // into blockColors

  private:
    void drawFillByFill(SDL_Surface* surface) const;
};

// Test seam: how many blocks exist at this moment, wherever they are held.
int liveBlocks();
