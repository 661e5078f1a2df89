// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/seen_piece.h"

#include "e2e/support/window_view.h"
#include "support/quad_maker.h"

namespace {

// Matches pieces against the letter grids read from the window, using the game's own piece code to
// tell which cells a shape covers. pieceInPreview tries each shape on the preview and notes the
// colours, and pivotRowInWell then looks for that shape and those colours down one column of the
// well. Both take their cells from cellsOf, so a colour's index means the same block in either.
constexpr int previewPivotColumn = 1;
constexpr int previewPivotRow = 1;

// A cell outside the picture counts as not shown, so a piece partly above the well is not found.
// Highlighted letters match too, as colorOfLetter ignores case.
bool showsColor(const std::vector<std::string>& picture, const CellAt& cell, uint8_t color) {
    if (cell.row < 0 || cell.row >= static_cast<int>(picture.size()) || cell.column < 0 ||
        cell.column >= static_cast<int>(picture[cell.row].size())) {
        return false;
    }
    return colorOfLetter(picture[cell.row][cell.column]) == color;
}

}  // namespace

std::array<CellAt, 4> cellsOf(uint8_t shape, int column, int row) {
    // The grid serves this call alone; only column and row numbers leave it.
    Grid grid{};
    const auto quad = makeQuadOf(shape, column, row, &grid);
    std::array<CellAt, 4> cells{};
    for (int index = 0; index < 4; ++index) {
        cells[index] = {quad->block(index).col(), quad->block(index).row()};
    }
    return cells;
}

std::optional<SeenPiece> pieceInPreview(const std::vector<std::string>& preview) {
    // blocksIn counts '?' as a block, so an unclear cell can pass here; it then fails the colour
    // test below.
    if (blocksIn(preview) != 4) {
        return std::nullopt;
    }
    for (uint8_t shape = 0; shape < quadShapes; ++shape) {
        const auto cells = cellsOf(shape, previewPivotColumn, previewPivotRow);
        SeenPiece piece{shape, {}};
        bool whole = true;
        for (int index = 0; index < 4 && whole; ++index) {
            const CellAt& cell = cells[index];
            // There is no bounds check here, so the preview must have its full 4 rows of 3 cells.
            const int color = colorOfLetter(preview[cell.row][cell.column]);
            // '.' and '?' give -1, which ends this shape's try; the cast value stored next is
            // dropped with it.
            whole = color >= 0;
            piece.colors[index] = static_cast<uint8_t>(color);
        }
        if (whole) {
            return piece;
        }
    }
    return std::nullopt;
}

std::optional<int> pivotRowInWell(const SeenPiece& piece, const std::vector<std::string>& well,
                                  int column) {
    for (int row = 0; row < static_cast<int>(well.size()); ++row) {
        const auto cells = cellsOf(piece.shape, column, row);
        bool shown = true;
        for (int index = 0; index < 4 && shown; ++index) {
            shown = showsColor(well, cells[index], piece.colors[index]);
        }
        if (shown) {
            return row;
        }
    }
    return std::nullopt;
}

std::string describe(const SeenPiece& piece) {
    std::string text = "shape " + std::to_string(piece.shape) + ", colours ";
    for (uint8_t color : piece.colors) {
        text += colorLetter(color);
    }
    return text;
}
