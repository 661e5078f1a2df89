#pragma once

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
