// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SDL's interface as the browser's game reads it: the browser's own, with
// classic SDL's key codes (key_codes.h) in place of its own, and with
// SDL_MUSTLOCK in its classic meaning. The browser's SDL says every surface
// must be locked, its surfaces being canvases; the game's surfaces lie in
// its own memory (software_video.cpp), so only the ones SDL itself would
// lock, none of them, are.

#pragma once

#include "key_codes.h"
// The browser's key codes are left out: key_codes.h stands in for them.
#define _SDL_keycode_h
#include_next <SDL.h>

// Its names for the newer codes of keys that classic SDL has codes for.
#undef SDLK_KP0
#undef SDLK_KP1
#undef SDLK_KP2
#undef SDLK_KP3
#undef SDLK_KP4
#undef SDLK_KP5
#undef SDLK_KP6
#undef SDLK_KP7
#undef SDLK_KP8
#undef SDLK_KP9
#undef SDLK_NUMLOCK
#undef SDLK_SCROLLOCK
#undef SDLK_PRINT
#undef SDLK_LMETA
#undef SDLK_RMETA
#undef SDLK_LSUPER
#undef SDLK_RSUPER
#undef SDLK_COMPOSE
#undef SDLK_BREAK
#undef SDLK_EURO

#undef SDL_MUSTLOCK
#define SDL_MUSTLOCK(surface) (((surface)->flags & (SDL_HWSURFACE | SDL_RLEACCEL)) != 0)
