// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/window_image.h"

// The letters the window is read in: 'R', 'G', 'B', 'Y', 'C', 'M' by colour
// index, in upper case, and back (lower case too); -1 for a letter that is no
// colour.
char colorLetter(uint8_t color);
int colorOfLetter(char letter);

// The game window read as a player reads it. Cells are told apart by the
// colour most of their inner pixels show, so that a few sparks flying over a
// cell do not change what it holds.
class WindowView {
  public:
    static constexpr int wellColumns = 10;
    static constexpr int wellRows = 20;
    static constexpr int scoreColumns = 6;

    explicit WindowView(WindowImage image) : pixels(std::move(image)) {}

    const WindowImage& image() const { return pixels; }

    // 'R', 'G', 'B', 'Y', 'C' or 'M' for a block of that colour, '.' for an
    // empty cell (black, or a drop guide), '?' where the cell shows neither
    // clearly.
    char wellCell(int column, int row) const;
    // A block drawn with its outermost ring in its full colour: its row was
    // found full and is being swept.
    bool highlighted(int column, int row) const;
    // The well as 20 strings of 10 cells, row 0 first; highlighted blocks in
    // lower case.
    std::vector<std::string> well() const;
    // Cells of the well that show a block or cannot be read.
    int blocksInWell() const;
    // Rows whose ten cells are all highlighted.
    std::vector<int> fullHighlightedRows() const;
    bool anyHighlighted() const;

    // The preview panel's 3 × 4 cells as 4 strings of 3.
    std::vector<std::string> preview() const;

    // How many blocks stand in each column of the score panel, counted from
    // its bottom row up; column i shows the i-th decimal digit.
    std::array<int, scoreColumns> scoreBars() const;

    // The glowing bar right of the score panel, lit only while a chain runs.
    bool chainBarLit() const;

    // The right half's glowing frame is there: this is a frame of the game,
    // not the bare screen left after the window went away.
    bool showsGame() const;

  private:
    char cellAt(int x, int y) const;
    bool outerRingLit(int x, int y) const;

    WindowImage pixels;
    mutable std::optional<std::vector<std::string>> wellRead;  // read once, on demand
};

// Cells of a picture of well rows or preview that show a block or cannot be
// read.
int blocksIn(const std::vector<std::string>& picture);

// A picture of well rows, preview or score bars for failure messages.
std::string describe(const std::vector<std::string>& picture);
std::string describe(const WindowView& view);
