// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "pieces/block.h"
#include "pieces/grid.h"

// Results of Quad::fall.
constexpr int quadMoved = 0;     // one row down, all four blocks free
constexpr int quadStored = 1;    // landed; the grid now owns the blocks
constexpr int quadStranded = 2;  // landed with a block above row 0; nothing stored

constexpr int quadShapes = 7;
constexpr uint8_t squareShape = 4;

// The four-block piece: the one under the player's control and the one in
// the preview, both owned by the Field. Block 0 is the pivot: turns are made
// about its cell and the sounds take its colour and cell. The piece owns its
// blocks until it stores them into the grid; a piece destroyed before that
// (stranded, or still falling) releases them. Game thread only.
class Quad {
  public:
    // Calls drawRand() five times: the shape, then the colours of blocks 0 to 3,
    // each below colorCount (1 to 6). The pivot goes to (column, row).
    Quad(int column, int row, Grid* grid, uint8_t colorCount);
    ~Quad();
    Quad(const Quad&) = delete;
    Quad& operator=(const Quad&) = delete;

    // One row down, or land: quadMoved, quadStored or quadStranded. A stack
    // block that a landing block finds in its cell is crushed (Block::place).
    int fall();
    // One column sideways if all four blocks are free there, with a click.
    void moveLeft();
    void moveRight();
    // A quarter turn with a one-column wall kick, or nothing if blocked. The
    // square trades colours instead and stays silent.
    void rotateClockwise();
    void rotateCounterClockwise();
    // Puts the pivot on (column, row) keeping the shape. No test, no sound.
    void moveTo(int column, int row);
    // Bouncy sparks from all four blocks, after a hard drop lands.
    void burst() const;
    // The four blocks; with inField first the faint drop guides under them,
    // down to the bottom of the well.
    void display(SDL_Surface* surface, bool inField) const;
    // Marks the cells of the well that the drop guides paint over whole.
    void markGuideCells(CellMarks& cells) const;

    uint8_t shape() const { return type; }
    const Block& block(int index) const { return *blocks[index]; }

  private:
    void shift(int columns, int soundKind);
    void turn(bool counterClockwise, int soundKind);
    void tradeSquareCells(bool counterClockwise);
    bool anyBlockReports(int collision) const;
    void store();
    void announce(int soundKind) const;
    SDL_Rect visibleGuide(int index) const;

    uint8_t type;
    std::array<Block*, 4> blocks;
    Grid* grid;
    bool stored = false;
};
