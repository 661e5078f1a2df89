// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "render/frame_scaler.h"

// The game's window: 640 × 640 at 16 bits as the plain game opens it, or
// scaled by a whole number, or full screen with the frame scaled as far as
// it fits, up to largestScale, and centred on black. At scale 1 in a window the frame is composed
// on the window itself; otherwise it is composed on a 16-bit surface of the
// same format and shown scaled, each of its pixels in the colour the 16-bit
// window would give it. Game thread only.

// What the player asked for on the command line, before the window opens:
// a scale from 1 to largestScale, or 0 for the largest that fits in nine
// tenths of the display; and whether to start full screen.
constexpr int autoScale = 0;
void chooseWindow(int scale, bool fullscreen);

// The largest scale whose window fits in nine tenths of a display of that
// size, from 1 to largestScale; 1 where the size is not known (0).
int scaleToFit(int displayWidth, int displayHeight);

// Opens the window as chosen, or keeps the one a lost game played in, and
// returns the surface to compose frames on; null, with "Unable to set video:
// <SDL's error>" on standard output, if no window could be opened. Called at
// every game start, after SDL_Init.
SDL_Surface* openGameWindow();

// The surface to compose the next frame on: it changes when the window
// goes full screen or back.
SDL_Surface* gameFrame();

// Shows a composed frame: flips the window it was composed on, or scales it
// into the window.
void showFrame(SDL_Surface* frame);

// F11: the window goes full screen or back between two frames, when
// applyWindowRequests runs. A display that refuses full screen leaves the
// game in its window, with "Unable to go full screen: <SDL's error>" on
// standard output. False, with "Unable to set video: <SDL's error>", if no
// window is left at all.
void askForFullscreenToggle();
bool applyWindowRequests();
bool isFullscreen();
