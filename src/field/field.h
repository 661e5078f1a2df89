// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pieces/grid.h"
#include "pieces/quad.h"
#include "pieces/region.h"

// Where a new piece's pivot enters the well.
constexpr int entryColumn = 5;
constexpr int entryRow = 0;

// The well and the rules of play. The Field owns the grid and every block in
// it, the current and next pieces, and the falling regions with their blocks;
// destroying it releases all of them. There is one at a time, behind
// getField. The frame loop calls handleKeys, handleEvent for every event,
// step, resolve and isGameOver, in that order, every frame; the screen calls
// display, displayNext and inChain. Game thread only.
class Field {
  public:
    // Deals the first nextQuad (five drawRand() draws) and puts the row sweep's
    // state at rest, whatever an earlier Field left behind.
    Field();
    // Releases everything the Field owns; plays no sound.
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // A new piece in the preview's place, pivot at (1, 1), over this grid.
    std::unique_ptr<Quad> makeQuad();

    // A key press: pause, turns, moves and hard drop, each tested on its own
    // so that a key bound to several actions does them all. Anything but a
    // key press is ignored.
    void handleEvent(const SDL_Event& event);
    // Held keys, once per frame before the events: LEFT and RIGHT repeat after
    // a delay of four frames, DOWN asks for a soft drop. keyState is SDL's
    // array, one byte per key code.
    void handleKeys(const Uint8* keyState);
    // Once per frame: counts the frame, speeds up, and, when gravity's turn
    // has come, brings in the next piece and lets the current one fall (all
    // the way on a hard drop). Prints "Speed increased! (<speed>)".
    void step();
    // One frame less per gravity step, down to 1.
    void speedUp();
    // Once per frame after step: row sweep, colour groups, then either one
    // cascade step or, at rest, the banking of the chain's points.
    void resolve();

    // Full rows: found and lit in one frame, swept one column a frame over the
    // next ten; a swept block takes its same-colour group along when that is
    // large enough. The end of the sweep scores the rows and starts a cascade.
    void rowclear();
    // Every same-colour group of at least colorCount blocks in the stack is
    // scored and shattered; each one counts as a clear of the chain.
    void colorclear();
    // One cascade step: after a clear the stack is first split into its loose
    // parts, then every falling part drops a row or lands.
    void chunk();

    bool isGameOver() const { return gameOver; }
    // From the first clear of a chain until its points are banked.
    bool inChain() const { return chainCount != 0; }

    // The piece with its drop guides, then the stack over them, then the
    // falling parts of a cascade. The caller has cleared the 320 × 640 panel.
    void display(SDL_Surface* surface) const;
    // Marks the cells that display paints over whole, whatever was beneath:
    // those of highlighted blocks and those under the piece's drop guides.
    // The screen need not clear them first.
    void markCellsPaintedWhole(CellMarks& cells) const;
    // Marks every cell display paints on: those of all the blocks it draws
    // and those under the piece's drop guides. The others it leaves as they
    // were.
    void markCellsDrawn(CellMarks& cells) const;
    // Clears the 96 × 128 preview panel and draws the next piece in it.
    void displayNext(SDL_Surface* surface) const;

    uint32_t frameCount = 0;  // frames stepped while not paused
    uint32_t speed = 20;      // frames per gravity step, never below 1
    uint8_t colorCount = 5;   // colours dealt, and the smallest group that clears
    bool paused = false;
    bool softDrop = false;     // DOWN was seen held: gravity steps this frame
    bool hardDrop = false;     // the piece falls until it lands, within one step
    bool needNewQuad = true;   // the next passing step brings in nextQuad
    bool gameOver = false;     // a piece came to rest above the top row
    bool sweeping = false;     // a row sweep runs
    bool chaining = false;     // parts of the stack are falling
    int32_t chainCount = 0;    // clears since the well was last at rest
    uint32_t repeatDelay = 0;  // frames before held LEFT or RIGHT repeats
    std::unique_ptr<Quad> currentQuad;
    std::unique_ptr<Quad> nextQuad;
    Grid grid{};
    // Lifted out of the grid: their blocks belong to them until they land.
    std::vector<Region> fallingRegions;
    bool splitPending = true;  // the next cascade step splits the stack first

  private:
    void bringInNextQuad();
    void dropCurrentQuad();
    void sweepNextColumn();
    void markFullRows();
    void splitStack();
    void countClearInChain();
    template <typename Visit>
    void forEachShownBlock(Visit visit) const;
};

// The one Field. The first call makes it; with reset the old Field and all it
// owns are destroyed and a fresh one takes its place.
Field* getField(bool reset);
// Lets the Field go without making the next one: the next getField makes it,
// drawing its pieces from drawRand() as it stands then.
void discardField();
