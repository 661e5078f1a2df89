// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>

#include "field/field.h"

namespace {

// Speed-ups come every this many frames divided by the speed, counted on the
// running frame count.
constexpr uint32_t speedUpPeriod = 10000;

}  // namespace

void Field::step() {
    if (paused) {
        return;
    }
    ++frameCount;
    if (frameCount % (speedUpPeriod / speed) == 0 && !softDrop) {
        std::printf("Speed increased! (%u)\n", static_cast<unsigned>(speed));
        speedUp();
    }
    const bool gravityTurn = softDrop || hardDrop || frameCount % speed == 0;
    // A row sweep holds gravity; the drop requests wait for a later step.
    if (!gravityTurn || sweeping) {
        return;
    }
    if (needNewQuad) {
        bringInNextQuad();
    }
    dropCurrentQuad();
    hardDrop = false;
    softDrop = false;
}

void Field::bringInNextQuad() {
    currentQuad = std::move(nextQuad);
    currentQuad->moveTo(entryColumn, entryRow);
    nextQuad = makeQuad();
    needNewQuad = false;
}

// One row, or all the way down on a hard drop. A landed piece is let go: its
// blocks now belong to the grid, or, when it came to rest above the top row,
// they go with it and the game is over.
void Field::dropCurrentQuad() {
    do {
        const int result = currentQuad->fall();
        if (result == quadMoved) {
            continue;
        }
        if (hardDrop) {
            currentQuad->burst();
        }
        if (result == quadStranded) {
            gameOver = true;
        }
        needNewQuad = true;
        currentQuad.reset();
        hardDrop = false;
    } while (hardDrop);
}
