// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/player.h"

#include "e2e/support/placement.h"
#include "field/field.h"

namespace {

// A piece not found in the well this long after it came in has landed, or
// never came: the preview also changes when a lost game starts anew.
constexpr std::chrono::seconds giveUpAfter{3};

}  // namespace

void Player::play(const WindowView& view) {
    const auto next = pieceInPreview(view.preview());
    if (next && waiting && *next != *waiting) {
        entered = waiting;
        enteredAt = Clock::now();
    }
    if (next) {
        waiting = next;
    }
    if (entered && !view.anyHighlighted() && !view.chainBarLit()) {
        playEntered(view);
    }
}

void Player::playEntered(const WindowView& view) {
    std::vector<std::string> well = view.well();
    const auto pivotRow = pivotRowInWell(*entered, well);
    if (!pivotRow) {
        if (Clock::now() - enteredAt > giveUpAfter) {
            entered.reset();
        }
        return;
    }
    for (const CellAt& cell : cellsOf(entered->shape, entryColumn, *pivotRow)) {
        if (cell.row >= 0) {
            well[cell.row][cell.column] = '.';
        }
    }
    const auto placement = bestPlacement(well, *entered, *pivotRow);
    const SeenPiece piece = *entered;
    entered.reset();
    if (!placement) {
        return;
    }
    x.pressKeys(placement->keys);
    ++played;
    last = describe(piece) + " at row " + std::to_string(*pivotRow) + ", keys";
    for (const char* key : placement->keys) {
        last += std::string(" ") + key;
    }
    last += ", expecting:\n" + describe(placement->wellAfter);
}
