// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "field/field.h"

// A piece as the window shows it before it has been turned: its shape and
// the colours of blocks 0 to 3, block 0 being the pivot.
struct SeenPiece {
    uint8_t shape;
    std::array<uint8_t, 4> colors;

    bool operator==(const SeenPiece& other) const {
        return shape == other.shape && colors == other.colors;
    }
    bool operator!=(const SeenPiece& other) const { return !(*this == other); }
};

struct CellAt {
    int column;
    int row;
};

// The cells of blocks 0 to 3 with the pivot at (column, row), unturned, as
// the game's own pieces lay them out.
std::array<CellAt, 4> cellsOf(uint8_t shape, int column, int row);

// The piece in the preview panel (3 × 4 cells, pivot at its cell (1, 1)), or
// nothing if the panel shows no whole piece.
std::optional<SeenPiece> pieceInPreview(const std::vector<std::string>& preview);

// Where the piece's pivot is as it falls, unturned, in the given column: the
// topmost row at which the well (20 strings
// of 10 cells) shows its four blocks in their colours.
std::optional<int> pivotRowInWell(const SeenPiece& piece, const std::vector<std::string>& well,
                                  int column = entryColumn);

std::string describe(const SeenPiece& piece);
