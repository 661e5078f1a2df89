// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/quad_maker.h"

#include "platform/random_draws.h"

namespace {

// Makes a Quad of a wanted shape by searching for a seed. makeSeeded counts up from 1 until
// rollsGive accepts the rolls, then seeds again and lets the Quad constructor draw.
constexpr uint8_t pieceColorCount = 5;

bool rollsGive(unsigned seed, uint8_t shape, const std::array<uint8_t, 4>* colors) {
    seedRand(seed);
    if (drawRand() % quadShapes != shape) {
        return false;
    }
    for (int index = 0; colors != nullptr && index < 4; ++index) {
        if (drawRand() % pieceColorCount != (*colors)[index]) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<Quad> makeSeeded(uint8_t shape, const std::array<uint8_t, 4>* colors, int column,
                                 int row, Grid* grid) {
    // Callers must pass a shape below quadShapes and colours below 5: a remainder can equal
    // nothing higher, and the search has no other end.
    unsigned seed = 1;
    while (!rollsGive(seed, shape, colors)) {
        ++seed;
    }
    // The test used up draws, so the sequence is started over for the constructor.
    seedRand(seed);
    return std::make_unique<Quad>(column, row, grid, pieceColorCount);
}

}  // namespace

std::unique_ptr<Quad> makeQuadOf(uint8_t shape, int column, int row, Grid* grid) {
    return makeSeeded(shape, nullptr, column, row, grid);
}

std::unique_ptr<Quad> makeQuadOf(uint8_t shape, const std::array<uint8_t, 4>& colors, int column,
                                 int row, Grid* grid) {
    return makeSeeded(shape, &colors, column, row, grid);
}
