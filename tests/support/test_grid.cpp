// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/test_grid.h"

#include <cstring>

#include "pieces/block.h"

namespace {

// A colour's index is its letter's place in this string, and both directions rely on it:
// layPicture turns letters into blocks, pictureOf turns blocks back into letters. randomPicture
// makes text that layPicture can lay.
const char colorLetters[] = "RGBYCM";

}  // namespace

void layPicture(Grid& grid, const std::vector<std::string>& picture) {
    // Aligns the picture with the bottom: with 20 rows, three lines start at row 17. A picture
    // must not have more lines than the grid has rows.
    const int top = gridRows - static_cast<int>(picture.size());
    for (int line = 0; line < static_cast<int>(picture.size()); ++line) {
        for (int column = 0; column < static_cast<int>(picture[line].size()); ++column) {
            const char* letter = std::strchr(colorLetters, picture[line][column]);
            if (picture[line][column] != '.' && letter != nullptr) {
                const auto color = static_cast<uint8_t>(letter - colorLetters);
                // The old pointer is overwritten without a delete, so the cell should be empty
                // beforehand.
                grid[column][top + line] = new Block(column, top + line, color);
            }
        }
    }
}

std::vector<std::string> pictureOf(const Grid& grid, int count) {
    std::vector<std::string> rows;
    for (int row = gridRows - count; row < gridRows; ++row) {
        std::string line;
        for (int column = 0; column < gridColumns; ++column) {
            const Block* block = grid[column][row];
            line += block == nullptr ? '.' : colorLetters[block->color()];
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> randomPicture(std::minstd_rand& dice, int fewestColors, int mostColors,
                                       int leastFullness) {
    // Both ends are included: 2 and 4 give 2 + (0 to 2) colours.
    const int colors = fewestColors + static_cast<int>(dice() % (mostColors - fewestColors + 1));
    const int fullness = leastFullness + static_cast<int>(dice() % (101 - leastFullness));
    std::vector<std::string> picture;
    for (int row = 0; row < gridRows; ++row) {
        std::string line;
        for (int column = 0; column < gridColumns; ++column) {
            // The draw runs from 0 to 99, so a fullness of 100 fills every cell. A colour is drawn
            // only for a filled cell.
            line += static_cast<int>(dice() % 100) < fullness ? colorLetters[dice() % colors] : '.';
        }
        picture.push_back(line);
    }
    return picture;
}

TestGrid::~TestGrid() {
    for (auto& column : grid) {
        for (Block* block : column) {
            delete block;
        }
    }
}
