// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// SDL's events of a pad and a keyboard as the event pump hands them to the
// game, everything else in them zero.
SDL_Event clearedEvent(Uint8 type);
SDL_Event padButton(int index, bool down);
SDL_Event padHat(Uint8 position, Uint8 index = 0);
SDL_Event padAxis(int index, Sint16 value);
SDL_Event keyDown(SDLKey key);
