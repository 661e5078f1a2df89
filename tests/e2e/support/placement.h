// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/support/seen_piece.h"

// Where a player puts a piece: the keys that take it there with the default
// bindings (turns, then moves, then the hard drop) and the well as it is
// once the piece has landed.
struct Placement {
    std::vector<const char*> keys;
    std::vector<std::string> wellAfter;
};

// The best landing for the piece, unturned with its pivot at (entry column,
// pivotRow), over the stack (20 strings of 10 cells, '.' empty, anything else
// a block): full rows first, then few holes and a low, flat stack. Every
// landing is tried with the game's own pieces, so turns, wall kicks and
// blocked moves come out as they will in the game. Nothing if every landing
// ends the game.
std::optional<Placement> bestPlacement(const std::vector<std::string>& stack,
                                       const SeenPiece& piece, int pivotRow);
