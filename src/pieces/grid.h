// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

class Block;

constexpr int gridColumns = 10;
constexpr int gridRows = 20;
constexpr int cellSize = 32;

// The well's settled blocks, grid[column][row]: column 0 at the left, row 0 at
// the top; an empty cell is nullptr. The Field owns it and every block stored
// in it; pieces and regions keep a pointer to it and read and write its cells.
using Grid = std::array<std::array<Block*, gridRows>, gridColumns>;

// One mark per cell of the well, laid out like the grid.
using CellMarks = std::array<std::array<bool, gridRows>, gridColumns>;
