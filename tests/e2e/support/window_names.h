// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <string>

// The names a window bears, in UTF-8: _NET_WM_NAME, which window managers
// of today show, and WM_NAME, read from whichever encoding its type says,
// for those that know no other. Empty for a window without one.
std::string netWmNameOf(Display* display, Window window);
std::string wmNameOf(Display* display, Window window);
