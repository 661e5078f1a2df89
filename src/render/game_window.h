// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "render/frame_scaler.h"

// The game's window: 640 × 640 at 16 bits as the plain game opens it, or
// scaled, or full screen with the frame as large as the display's shorter
// side and centred on black. At scale 1 in a window the frame is composed on
// the window itself; otherwise it is composed on a 16-bit surface of the
// same format and shown scaled (FrameScaler), each of its pixels in the
// colour the 16-bit window would give it. Game thread only.

// The largest scale a window is asked for with.
constexpr int largestScale = 4;

// What the player asked for on the command line, before the window opens:
// the window's side in pixels, frameSide to largestScale × frameSide, or
// autoSide for the largest that fits in nine tenths of the display; whether
// to start full screen; and whether full screen and autoSide keep to whole
// scales.
constexpr int autoSide = 0;
void chooseWindow(int side, bool fullscreen, bool wholeScales = false);

// The side of the window that fits in nine tenths of a display of that size:
// the largest whole scale of 2 or more, else as large as fits, never below
// frameSide; whole scales only, 1 where 2 does not fit. frameSide where the
// size is not known (0).
int sideToFit(int displayWidth, int displayHeight, bool wholeScales);

// The frame's side full screen: the display's shorter side, or the largest
// whole scale within it; 0 where not even frameSide fits.
int fullScreenSide(int displayWidth, int displayHeight, bool wholeScales);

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

// Whether the frame keeps what was composed on it until the next frame is:
// the game's own frame shown scaled, on which nothing else draws. A
// window's surface may be flipped away or lost.
bool frameIsKept(const SDL_Surface* frame);

// F11: the window goes full screen or back between two frames, when
// applyWindowRequests runs; there too a window follows the side the display
// asks for (a page's room, platform/display_side.h), as it does at every
// game start. A display that refuses full screen leaves the
// game in its window, with "Unable to go full screen: <SDL's error>" on
// standard output. False, with "Unable to set video: <SDL's error>", if no
// window is left at all.
void askForFullscreenToggle();
bool applyWindowRequests();
bool isFullscreen();
