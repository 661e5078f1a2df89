// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/placement.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/stack_score.h"

namespace {

constexpr int noColor = -1;

struct Cell {
    int column;
    int row;
    int color;
};
using PieceCells = std::array<Cell, 4>;

// Colour of every cell of the well, noColor where empty.
using Well = std::array<std::array<int, gridRows>, gridColumns>;

Well wellOf(const Grid& grid) {
    Well well{};
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const Block* block = grid[column][row];
            well[column][row] = block == nullptr ? noColor : block->color();
        }
    }
    return well;
}

PieceCells cellsOf(const Quad& piece) {
    PieceCells cells{};
    for (int index = 0; index < 4; ++index) {
        const Block& block = piece.block(index);
        cells[index] = {block.col(), block.row(), block.color()};
    }
    return cells;
}

// The piece after one clockwise turn about its pivot, block 0. The square
// keeps its cells and passes its colours one place round instead.
PieceCells turnedOnce(const PieceCells& cells, bool square) {
    PieceCells turned = cells;
    for (int index = 0; index < 4; ++index) {
        if (square) {
            const Cell& from = cells[(index + 1) % 4];
            turned[index] = {from.column, from.row, cells[index].color};
            continue;
        }
        const int dc = cells[index].column - cells[0].column;
        const int dr = cells[index].row - cells[0].row;
        turned[index] = {cells[0].column - dr, cells[0].row + dc, cells[index].color};
    }
    return turned;
}

// Rows above the well are free: a piece pokes out above it while it enters.
bool fits(const Well& well, const PieceCells& cells) {
    for (const Cell& cell : cells) {
        if (cell.column < 0 || cell.column >= gridColumns || cell.row >= gridRows) {
            return false;
        }
        if (cell.row >= 0 && well[cell.column][cell.row] != noColor) {
            return false;
        }
    }
    return true;
}

PieceCells shifted(PieceCells cells, int columns, int rows) {
    for (Cell& cell : cells) {
        cell.column += columns;
        cell.row += rows;
    }
    return cells;
}

// The piece turned and moved over the pivot column, then dropped to rest;
// nothing when it does not fit there at its present height.
std::optional<PieceCells> landing(const Well& well, const Quad& piece, Placement placement) {
    PieceCells cells = cellsOf(piece);
    for (int turn = 0; turn < placement.turns; ++turn) {
        cells = turnedOnce(cells, piece.shape() == squareShape);
    }
    cells = shifted(cells, placement.pivotColumn - cells[0].column, 0);
    if (!fits(well, cells)) {
        return std::nullopt;
    }
    while (fits(well, shifted(cells, 0, 1))) {
        cells = shifted(cells, 0, 1);
    }
    for (const Cell& cell : cells) {
        if (cell.row < 0) {
            return std::nullopt;  // resting there loses the game
        }
    }
    return cells;
}

// The well drawn as rows, for the stack's score.
std::vector<std::string> pictureOf(const Well& well) {
    std::vector<std::string> rows(gridRows, std::string(gridColumns, '.'));
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            if (well[column][row] != noColor) {
                rows[row][column] = '#';
            }
        }
    }
    return rows;
}

// Stack blocks beside the piece that share the colour of the piece's block.
int colorNeighbours(const Well& before, const PieceCells& cells) {
    static constexpr int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int matches = 0;
    for (const Cell& cell : cells) {
        for (const auto& side : sides) {
            const int column = cell.column + side[0];
            const int row = cell.row + side[1];
            if (column >= 0 && column < gridColumns && row >= 0 && row < gridRows &&
                before[column][row] == cell.color) {
                ++matches;
            }
        }
    }
    return matches;
}

double placementScore(const Well& before, const PieceCells& cells) {
    Well after = before;
    for (const Cell& cell : cells) {
        after[cell.column][cell.row] = cell.color;
    }
    return stackScore(pictureOf(after)) + 0.2 * colorNeighbours(before, cells);
}

}  // namespace

Placement bestPlacement(const Field& field) {
    const Quad& piece = *field.currentQuad;
    const Well well = wellOf(field.grid);
    Placement best = {0, piece.block(0).col()};
    double bestScore = -std::numeric_limits<double>::infinity();
    for (int turns = 0; turns < 4; ++turns) {
        for (int column = 0; column < gridColumns; ++column) {
            const Placement candidate = {turns, column};
            if (const auto cells = landing(well, piece, candidate)) {
                const double score = placementScore(well, *cells);
                if (score > bestScore) {
                    bestScore = score;
                    best = candidate;
                }
            }
        }
    }
    return best;
}

Placement anyPlacement(DriverRandom& random) {
    return {random.below(4), random.below(gridColumns)};
}
