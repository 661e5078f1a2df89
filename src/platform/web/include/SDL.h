// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SDL's interface as the browser's game reads it: the browser's own, with
// SDL_MUSTLOCK in its classic meaning. The browser's SDL says every surface
// must be locked, its surfaces being canvases; the game's surfaces lie in its
// own memory (software_video.cpp), so only the ones SDL itself would lock,
// none of them, are.

#pragma once

#include_next <SDL.h>

#undef SDL_MUSTLOCK
#define SDL_MUSTLOCK(surface) (((surface)->flags & (SDL_HWSURFACE | SDL_RLEACCEL)) != 0)
