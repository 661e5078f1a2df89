// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of 8-bit red, green, blue and alpha, row by row from the top.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    RgbaPicture(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4) {}
};

// Writes the picture as a PNG file; false if the file cannot be written.
bool writePng(const std::string& path, const RgbaPicture& picture);
