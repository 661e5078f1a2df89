// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/window_view.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>

#include "pieces/block_colors.h"

namespace {

// Reads the state of the game back from the pixels of one look, by sampling fixed places. Each
// sampled pixel of a cell becomes a letter and cellAt takes the majority; the well, the preview
// and the score bars are built from such cells, while the chain bar and the frame are judged from
// pixels directly. A colour's number is its place in this string, and lower case marks a
// highlighted block of the well. The well is read once and kept, and the questions about its
// blocks and highlights start from that reading.
const char colorLetters[] = "RGBYCM";

constexpr int cellSize = 32;
constexpr int previewX = 340;
constexpr int previewY = 20;
constexpr int previewColumns = 3;
constexpr int previewRows = 4;
constexpr int scoreX = 352;
constexpr int scoreY = 180;
constexpr int scoreRows = 9;
constexpr int chainBarX = 545;
constexpr int chainBarTop = 180;
constexpr int chainBarBottom = 467;

// The inner rings of a block are at least 135 in each full channel; the
// drop guides are 8 and a black cell 0.
constexpr int channelOn = 100;
// A channel from 17 to 99 is neither on nor off, so a pixel that has one reads as '?'.
constexpr int channelOff = 16;
// Full table colour after quantization: 248 in red and blue, 252 in green.
constexpr int channelFull = 240;

bool isHighlightedLetter(char cell) {
    return std::islower(static_cast<unsigned char>(cell)) != 0;
}

bool isOn(int channel) {
    return channel >= channelOn;
}

bool isOff(int channel) {
    return channel <= channelOff;
}

// A channel the table colour has full shows bright, the others dark.
bool channelMatches(uint8_t table, int shown) {
    // Only zero or not zero counts in the table, so colours are told apart by which channels they
    // use, not by how strong these are.
    return table != 0 ? isOn(shown) : isOff(shown);
}

// The letter of one pixel: a table colour, '.' for dark, '?' for anything else.
char letterOf(Rgb pixel) {
    // The drop guides, at 8, pass as dark too, so they do not show up as blocks.
    if (isOff(pixel.red) && isOff(pixel.green) && isOff(pixel.blue)) {
        return '.';
    }
    for (uint8_t color = 0; color < blockColorCount; ++color) {
        const SDL_Color& table = blockColors[color];
        if (channelMatches(table.r, pixel.red) && channelMatches(table.g, pixel.green) &&
            channelMatches(table.b, pixel.blue)) {
            return colorLetter(color);
        }
    }
    return '?';
}

// A 5 × 5 lattice over the cell's inner rings, 9 to 21 pixels in.
constexpr int latticeFirst = 9;
constexpr int latticeStep = 3;
constexpr int latticeSide = 5;

}  // namespace

char WindowView::cellAt(int x, int y) const {
    std::map<char, int> votes;
    for (int i = 0; i < latticeSide; ++i) {
        for (int j = 0; j < latticeSide; ++j) {
            ++votes[letterOf(
                pixels.at(x + latticeFirst + latticeStep * i, y + latticeFirst + latticeStep * j))];
        }
    }
    for (const auto& [letter, count] : votes) {
        // A letter needs 13 of the 25 votes. Two letters cannot both have that many, so the order
        // of the map does not matter.
        if (letter != '?' && 2 * count > latticeSide * latticeSide) {
            return letter;
        }
    }
    return '?';
}

// Samples along all four sides of the outermost ring.
bool WindowView::outerRingLit(int x, int y) const {
    int lit = 0;
    int samples = 0;
    // Seven steps, 2 to 26, on four sides make 28 samples, of which at least 15 must be lit. The
    // corners are left out, as they belong to two sides at once.
    for (int along = 2; along < cellSize - 2; along += 4) {
        const Rgb edges[4] = {pixels.at(x + along, y), pixels.at(x + along, y + cellSize - 1),
                              pixels.at(x, y + along), pixels.at(x + cellSize - 1, y + along)};
        for (const Rgb& pixel : edges) {
            lit +=
                pixel.red >= channelFull || pixel.green >= channelFull || pixel.blue >= channelFull;
            ++samples;
        }
    }
    return 2 * lit > samples;
}

char WindowView::wellCell(int column, int row) const {
    // The well starts at the window's top left corner, so cell (3, 2) begins at pixel (96, 64).
    return cellAt(column * cellSize, row * cellSize);
}

bool WindowView::highlighted(int column, int row) const {
    const char cell = wellCell(column, row);
    // Dark and unclear cells are never highlighted, so well() only ever changes the case of a real
    // colour letter.
    return cell != '.' && cell != '?' && outerRingLit(column * cellSize, row * cellSize);
}

std::vector<std::string> WindowView::well() const {
    // The pixels are sampled at the first call only; later calls return a copy of the rows kept
    // then.
    if (wellRead) {
        return *wellRead;
    }
    std::vector<std::string> rows;
    for (int row = 0; row < wellRows; ++row) {
        std::string line;
        for (int column = 0; column < wellColumns; ++column) {
            const char cell = wellCell(column, row);
            // Moves the letter to lower case: 'R' becomes 'r'.
            line += highlighted(column, row) ? static_cast<char>(cell - 'A' + 'a') : cell;
        }
        rows.push_back(line);
    }
    wellRead = rows;
    return rows;
}

int WindowView::blocksInWell() const {
    return blocksIn(well());
}

std::vector<int> WindowView::fullHighlightedRows() const {
    std::vector<int> rows;
    const auto shown = well();
    for (int row = 0; row < wellRows; ++row) {
        const std::string& line = shown[row];
        // '.', '?' and upper case letters all fail this test, so one empty, unclear or plain cell
        // rules the row out.
        if (std::all_of(line.begin(), line.end(), isHighlightedLetter)) {
            rows.push_back(row);
        }
    }
    return rows;
}

bool WindowView::anyHighlighted() const {
    for (const std::string& line : well()) {
        if (std::any_of(line.begin(), line.end(), isHighlightedLetter)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> WindowView::preview() const {
    std::vector<std::string> rows;
    for (int row = 0; row < previewRows; ++row) {
        std::string line;
        for (int column = 0; column < previewColumns; ++column) {
            // Highlights are not looked for here, so the preview's letters are all upper case.
            line += cellAt(previewX + column * cellSize, previewY + row * cellSize);
        }
        rows.push_back(line);
    }
    return rows;
}

std::array<int, WindowView::scoreColumns> WindowView::scoreBars() const {
    std::array<int, scoreColumns> heights{};
    for (int column = 0; column < scoreColumns; ++column) {
        const char own = colorLetter(static_cast<uint8_t>(column));
        // Counts from the bottom cell up and stops at the first that is not the column's own
        // colour; anything above a gap is left out.
        for (int row = scoreRows - 1; row >= 0; --row) {
            if (cellAt(scoreX + column * cellSize, scoreY + row * cellSize) != own) {
                break;
            }
            ++heights[column];
        }
    }
    return heights;
}

bool WindowView::chainBarLit() const {
    int lit = 0;
    int samples = 0;
    // Samples y = 188 to 444, 17 in all, so at least 9 must be lit. The 8 pixels at either end are
    // skipped.
    for (int y = chainBarTop + 8; y < chainBarBottom - 8; y += 16) {
        const Rgb pixel = pixels.at(chainBarX, y);
        lit += pixel.red >= channelOn || pixel.green >= channelOn || pixel.blue >= channelOn;
        ++samples;
    }
    return 2 * lit > samples;
}

// Along a line into the left edge of the frame every ring is at most as
// bright as the one outside it, the outermost is bright and ring 20 black.
bool WindowView::showsGame() const {
    const int y = 320;
    // x = 320 is the first pixel right of the well's ten columns of 32, and so the frame's
    // outermost ring; ring 20 is at 340.
    const Rgb outer = pixels.at(320, y);
    if (!isOn(std::max({outer.red, outer.green, outer.blue})) || !(pixels.at(340, y) == Rgb{})) {
        return false;
    }
    for (int x = 321; x <= 340; ++x) {
        const Rgb inner = pixels.at(x, y);
        const Rgb before = pixels.at(x - 1, y);
        // Each channel is compared on its own, and equal neighbours pass.
        if (inner.red > before.red || inner.green > before.green || inner.blue > before.blue) {
            return false;
        }
    }
    return true;
}

int blocksIn(const std::vector<std::string>& picture) {
    int blocks = 0;
    for (const std::string& line : picture) {
        // '?' counts as a block as well, since only '.' stands for an empty cell.
        blocks += static_cast<int>(
            std::count_if(line.begin(), line.end(), [](char cell) { return cell != '.'; }));
    }
    return blocks;
}

std::string describe(const std::vector<std::string>& picture) {
    std::ostringstream out;
    for (const std::string& line : picture) {
        out << "  " << line << "\n";
    }
    return out.str();
}

std::string describe(const WindowView& view) {
    std::ostringstream out;
    out << "well:\n" << describe(view.well()) << "preview:\n" << describe(view.preview());
    out << "score bars:";
    for (int height : view.scoreBars()) {
        out << " " << height;
    }
    out << "\nchain bar " << (view.chainBarLit() ? "lit" : "dark") << "\n";
    return out.str();
}

char colorLetter(uint8_t color) {
    // The index is not checked: colours run from 0 to 5, and 6 would give the string's closing
    // zero.
    return colorLetters[color];
}

int colorOfLetter(char letter) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // strchr also finds the closing zero, so without this test '\0' would come out as colour 6
    // instead of -1.
    const char* found = upper == '\0' ? nullptr : std::strchr(colorLetters, upper);
    return found == nullptr ? -1 : static_cast<int>(found - colorLetters);
}
