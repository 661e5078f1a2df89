// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/scaled_frame.h"

#include <sstream>

namespace {

// The standard 64-bit FNV starting value and prime; the products are meant to wrap modulo 2^64.
constexpr uint64_t fnvOffset = 14695981039346656037u;
constexpr uint64_t fnvPrime = 1099511628211u;

std::string pixelText(const char* what, int x, int y, uint32_t value, uint32_t expected) {
    std::ostringstream text;
    text << what << " (" << x << ", " << y << ") holds 0x" << std::hex << value << ", not 0x"
         << expected;
    return text.str();
}

// The right and bottom edges are exclusive: with left 0 and side 1280, x = 1279 is inside and 1280
// is not.
bool insideFrame(const FramePlace& frame, int x, int y) {
    return x >= frame.left && x < frame.left + frame.side() && y >= frame.top &&
           y < frame.top + frame.side();
}

}  // namespace

std::string firstBrokenSquare(const ScreenPicture& screen, const FramePlace& frame) {
    for (int y = 0; y < frame.side(); ++y) {
        for (int x = 0; x < frame.side(); ++x) {
            // Rounds down to the square's corner: at scale 3, x = 7 belongs to the square that
            // starts at 6. The offset is taken within the frame before left and top are added, so
            // the frame may lie anywhere on the screen.
            const int squareX = frame.left + x - x % frame.scale;
            const int squareY = frame.top + y - y % frame.scale;
            const uint32_t corner = screen.raw(squareX, squareY);
            const uint32_t value = screen.raw(frame.left + x, frame.top + y);
            if (value != corner) {
                return pixelText("screen pixel", frame.left + x, frame.top + y, value, corner) +
                       " like its square's corner";
            }
        }
    }
    return "";
}

std::string firstLitPixelAround(const ScreenPicture& screen, const FramePlace& frame) {
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (!insideFrame(frame, x, y) && screen.raw(x, y) != 0) {
                return pixelText("screen pixel", x, y, screen.raw(x, y), 0) + " around the frame";
            }
        }
    }
    return "";
}

// Needs a whole scale and a screen picture that covers the frame: at scale 2, frame pixel 639 is
// read at offset 1278. The other pixels of a square are not looked at here; firstBrokenSquare
// checks those.
ScreenPicture frameIn(const ScreenPicture& screen, const FramePlace& frame) {
    ScreenPicture pixels(WindowImage::size, WindowImage::size, screen.layout().masks());
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            pixels.setRaw(x, y,
                          screen.raw(frame.left + x * frame.scale, frame.top + y * frame.scale));
        }
    }
    return pixels;
}

// Turns raw screen values into window colours, so that the result can be hashed and compared like
// a look at the unscaled window.
WindowImage windowImageOf(const ScreenPicture& frame) {
    WindowImage image;
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            image.set(x, y, frame.windowColorAt(x, y));
        }
    }
    return image;
}

uint64_t rawHash(const ScreenPicture& picture) {
    uint64_t hash = fnvOffset;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t value = picture.raw(x, y);
            // Takes four bytes of each value, lowest first, whatever the screen's depth or the
            // machine's byte order. The hashes are compared with those of the reference frames, so
            // a change of order or byte count here would make looks stop matching.
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (value >> (8 * byte)) & 0xFFu;
                hash *= fnvPrime;
            }
        }
    }
    return hash;
}
