// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pieces/block_colors.h"

const SDL_Color blockColors[blockColorCount] = {
    {255, 0, 0, 0},   {0, 255, 0, 0},   {0, 0, 255, 0},
    {255, 255, 0, 0}, {0, 255, 255, 0}, {255, 0, 255, 0},
};
