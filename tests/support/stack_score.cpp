// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/stack_score.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How much each measure of a stack weighs: a full row is worth most, and of
// what stays, the height counts against it more than holes, holes more than
// unevenness.
constexpr double weightRows = 0.760666;
constexpr double weightHeight = -0.510066;
constexpr double weightHoles = -0.35663;
constexpr double weightBumps = -0.184483;

}  // namespace

double stackScore(const std::vector<std::string>& well) {
    std::vector<std::string> kept;
    int fullRows = 0;
    for (const std::string& line : well) {
        if (line.find('.') == std::string::npos) {
            ++fullRows;
        } else {
            kept.push_back(line);
        }
    }
    const int rows = static_cast<int>(kept.size());
    const int columns = well.empty() ? 0 : static_cast<int>(well.front().size());
    int height = 0;
    int holes = 0;
    int bumps = 0;
    int previous = -1;
    for (int column = 0; column < columns; ++column) {
        int top = rows;
        for (int row = 0; row < rows; ++row) {
            if (kept[row][column] != '.') {
                top = std::min(top, row);
            } else if (top < row) {
                ++holes;
            }
        }
        const int columnHeight = rows - top;
        height += columnHeight;
        if (previous >= 0) {
            bumps += std::abs(columnHeight - previous);
        }
        previous = columnHeight;
    }
    return weightRows * fullRows + weightHeight * height + weightHoles * holes +
           weightBumps * bumps;
}
