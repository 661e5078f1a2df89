// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

constexpr int blockColorCount = 6;

// Red, green, blue, yellow, cyan, magenta, by colour index. The fourth byte is
// unused. Pieces deal indexes below their colour count; the score bars use all six.
extern const SDL_Color blockColors[blockColorCount];
