// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "e2e/support/window_image.h"

// Where a visual keeps red, green and blue in a pixel value.
struct ChannelMasks {
    uint32_t red, green, blue;
};

// Reads colours out of pixel values of one visual.
class PixelLayout {
  public:
    explicit PixelLayout(const ChannelMasks& masks);

    const ChannelMasks& masks() const { return channelMasks; }
    // The value as a look at the game window reads it: 5-6-5, low bits clear.
    Rgb windowColorOf(uint32_t value) const;

  private:
    struct Channel {
        uint32_t mask;
        int shift;
        int bits;
        uint8_t of(uint32_t value) const;
    };
    static Channel channel(uint32_t mask);

    ChannelMasks channelMasks;
    Channel red, green, blue;
};

// A rectangle of the screen exactly as the X server holds it: each pixel's
// value in the screen's own visual, before anything is made of it. Two
// pictures with equal values show equal colours on that screen, to the last
// bit, whichever way an SDL library widened 5-6-5 to reach them.
class ScreenPicture {
  public:
    ScreenPicture(int width, int height, const ChannelMasks& masks)
        : pictureWidth(width),
          pictureHeight(height),
          pixelLayout(masks),
          values(static_cast<std::size_t>(width) * height) {}

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    const PixelLayout& layout() const { return pixelLayout; }

    uint32_t raw(int x, int y) const { return values[index(x, y)]; }
    void setRaw(int x, int y, uint32_t value) { values[index(x, y)] = value; }

    Rgb windowColorAt(int x, int y) const { return pixelLayout.windowColorOf(raw(x, y)); }

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * pictureWidth + x; }

    int pictureWidth;
    int pictureHeight;
    PixelLayout pixelLayout;
    std::vector<uint32_t> values;
};
