// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "e2e/support/screen_picture.h"
#include "e2e/support/window_image.h"

// Reads pictures off one X server through shared memory, which spares
// copying them through the socket at every look and lets a test look often
// enough to see every frame. The server's pixels must be 8, 16 or 32 bits;
// those of 8 are palette entries, read as their numbers
// (XServer::windowColors tells their colours).
class ScreenReader {
  public:
    explicit ScreenReader(Display* display);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The 640 × 640 pixels of the drawable from (x, y) on, as a look at the
    // game window reads them.
    WindowImage windowImage(Drawable drawable, int x, int y);
    // A rectangle of the drawable as the server holds it; once it holds
    // still, when asked to wait for that.
    ScreenPicture picture(Drawable drawable, int x, int y, int width, int height);
    ScreenPicture stillPicture(Drawable drawable, int x, int y, int width, int height);
    // One pixel as a look at the game window reads it.
    Rgb pixel(Drawable drawable, int x, int y);

  private:
    struct SharedImage;
    XImage& sharedImage(std::unique_ptr<SharedImage>& image, int width, int height);

    Display* display;
    std::unique_ptr<SharedImage> window;  // made at the first look
    std::unique_ptr<SharedImage> area;    // the last area read
    std::vector<char> lastPixels;         // of the window, as the server sent them
    WindowImage lastImage;
};
