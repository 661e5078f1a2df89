// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "e2e/support/window_image.h"

// 64-bit FNV-1a over a picture's pixels, row by row, red, green and blue:
// a look at the window and a picture taken from the game's own screen
// surface hash alike exactly when they hold the same pixels.
uint64_t pictureHash(const WindowImage& image);
