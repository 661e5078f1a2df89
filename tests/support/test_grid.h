// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <random>
#include <string>
#include <vector>

#include "pieces/grid.h"

// A grid drawn as text, one string per row and one letter per cell in colour
// index order (R G B Y C M), '.' for an empty cell.

// Puts a new block into every lettered cell; the picture's last string is
// row 19. Whoever owns the grid owns the blocks.
void layPicture(Grid& grid, const std::vector<std::string>& picture);

// The bottom `count` rows as text, for comparing and for failure messages.
std::vector<std::string> pictureOf(const Grid& grid, int count);

// A random picture of the whole well. Each well draws how many colours it
// uses, from the first fewestColors to mostColors letters, and how full it is,
// from leastFullness to 100 percent of the cells, so that small and large
// groups both occur.
std::vector<std::string> randomPicture(std::minstd_rand& dice, int fewestColors, int mostColors,
                                       int leastFullness);

// A grid of its own, laid from a picture, that owns every block left in its
// cells when it goes away.
class TestGrid {
  public:
    explicit TestGrid(const std::vector<std::string>& picture = {}) { layPicture(grid, picture); }
    ~TestGrid();
    TestGrid(const TestGrid&) = delete;
    TestGrid& operator=(const TestGrid&) = delete;

    std::vector<std::string> bottomRows(int count) const { return pictureOf(grid, count); }

    Grid grid{};
};
