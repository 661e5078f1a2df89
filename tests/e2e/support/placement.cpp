// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/placement.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "e2e/support/window_view.h"
#include "field/field.h"
#include "support/quad_maker.h"
#include "support/sound_recorder.h"
#include "support/stack_score.h"
#include "support/test_grid.h"

namespace {

constexpr int maxShift = 5;

const std::vector<std::vector<const char*>> turnChoices = {{}, {"p"}, {"p", "p"}, {"l"}};

// Letters the grid fixture can lay: a cell that could not be read is a block.
std::vector<std::string> layable(const std::vector<std::string>& stack) {
    std::vector<std::string> picture = stack;
    for (std::string& line : picture) {
        for (char& cell : line) {
            if (cell == '?') {
                cell = 'M';
            } else if (cell != '.') {
                cell = static_cast<char>(std::toupper(static_cast<unsigned char>(cell)));
            }
        }
    }
    return picture;
}

// Plays the keys on the game's own piece over a copy of the stack; nothing
// if the piece lands above the top.
std::optional<std::vector<std::string>> land(const std::vector<std::string>& stack,
                                             const SeenPiece& piece, int pivotRow,
                                             const std::vector<const char*>& keys) {
    TestGrid grid(stack);
    // Any colours will do for the moves; the piece's own go in afterwards.
    auto quad = makeQuadOf(piece.shape, entryColumn, pivotRow, &grid.grid);
    for (const char* key : keys) {
        switch (*key) {
            case 'p':
                quad->rotateClockwise();
                break;
            case 'l':
                quad->rotateCounterClockwise();
                break;
            case 'a':
                quad->moveLeft();
                break;
            case 'd':
                quad->moveRight();
                break;
        }
    }
    int result = quadMoved;
    while ((result = quad->fall()) == quadMoved) {
    }
    if (result == quadStranded) {
        return std::nullopt;
    }
    std::vector<std::string> well = grid.bottomRows(gridRows);
    for (int index = 0; index < 4; ++index) {
        const Block& block = quad->block(index);
        well[block.row()][block.col()] = colorLetter(piece.colors[index]);
    }
    return well;
}

}  // namespace

std::optional<Placement> bestPlacement(const std::vector<std::string>& stack,
                                       const SeenPiece& piece, int pivotRow) {
    // The pieces tried here click and turn like the game's; nothing is played.
    SoundRecorder quiet;
    const std::vector<std::string> picture = layable(stack);
    std::optional<Placement> best;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (const auto& turns : turnChoices) {
        for (int shift = -maxShift; shift <= maxShift; ++shift) {
            std::vector<const char*> keys = turns;
            keys.insert(keys.end(), std::abs(shift), shift < 0 ? "a" : "d");
            const auto after = land(picture, piece, pivotRow, keys);
            if (!after) {
                continue;
            }
            const double value = stackScore(*after);
            if (value > bestScore) {
                bestScore = value;
                keys.push_back("w");
                best = Placement{keys, *after};
            }
        }
    }
    return best;
}
