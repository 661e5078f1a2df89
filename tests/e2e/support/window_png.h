// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "e2e/support/window_image.h"

// Writes a picture of the game window as a PNG file; false if it cannot.
bool writeWindowPng(const WindowImage& image, const std::string& path);
