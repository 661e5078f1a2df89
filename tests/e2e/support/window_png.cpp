// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/window_png.h"

#include "png_file.h"

// Copies the window's pixels into an RGBA picture and returns what writePng says of it. The low
// bits stay clear, so full red is stored as 248.
bool writeWindowPng(const WindowImage& image, const std::string& path) {
    RgbaPicture picture(WindowImage::size, WindowImage::size);
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            const Rgb pixel = image.at(x, y);
            // Four bytes a pixel: (2, 1) starts at (640 + 2) * 4 = 2568.
            uint8_t* out =
                &picture.pixels[(static_cast<std::size_t>(y) * WindowImage::size + x) * 4];
            out[0] = pixel.red;
            out[1] = pixel.green;
            out[2] = pixel.blue;
            out[3] = 0xFF;
        }
    }
    return writePng(path, picture);
}
