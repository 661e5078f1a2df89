#pragma once

#include <string>
#include <vector>

#include "pieces/grid.h"

// A grid drawn as text, one string per row and one letter per cell in colour
// index order (R G B Y C M), '.' for an empty cell. Owns every block left in
// its cells when it goes away.
class TestGrid {
  public:
    // The picture's last string is row 19; rows above it start empty.
    explicit TestGrid(const std::vector<std::string>& picture = {});
    ~TestGrid();
    TestGrid(const TestGrid&) = delete;
    TestGrid& operator=(const TestGrid&) = delete;

    // The bottom `count` rows as text, for comparing and for failure messages.
    std::vector<std::string> bottomRows(int count) const;

    Grid grid{};
};
