// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <ostream>

// Rectangles compared field by field and printed as (x, y, w, h) in failure
// messages.
bool operator==(const SDL_Rect& a, const SDL_Rect& b);
std::ostream& operator<<(std::ostream& out, const SDL_Rect& rect);
