// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// The game's 16-bit window reaches the 24-bit screen by two roads: the
// classic SDL shifts each channel up and leaves the low bits clear (255 shows
// as 248 in red), the SDL 2 layer repeats the top bits into them (255 stays
// 255). A look keeps the bits the window holds, the same on both; so does a
// picture taken from the game's own screen surface.
inline Rgb windowColor(uint8_t red, uint8_t green, uint8_t blue) {
    constexpr uint8_t fiveBits = 0xF8, sixBits = 0xFC;
    return Rgb{static_cast<uint8_t>(red & fiveBits), static_cast<uint8_t>(green & sixBits),
               static_cast<uint8_t>(blue & fiveBits)};
}

// One look at the game window: its 640 × 640 pixels as the 16-bit window
// holds them, 5-6-5, with the low bits clear (255 reads 248 in red and blue,
// 252 in green), whichever SDL library put them on the screen.
class WindowImage {
  public:
    static constexpr int size = 640;

    WindowImage() : pixels(size * size, Rgb{0, 0, 0}) {}

    Rgb at(int x, int y) const { return pixels[y * size + x]; }
    void set(int x, int y, Rgb color) { pixels[y * size + x] = color; }
    bool operator==(const WindowImage& other) const { return pixels == other.pixels; }

  private:
    std::vector<Rgb> pixels;
};
