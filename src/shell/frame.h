// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// Results of runFrame.
constexpr int frameGoesOn = 0;
constexpr int frameQuit = 1;    // Escape or the window's close button: the frame was finished
constexpr int frameLost = 2;    // the game was lost; the Field and Score are new, nothing was drawn
constexpr int frameFailed = 3;  // the screen could not be drawn

// One frame's work, everything but the sleep: the held keys, then every
// pending event (the Field sees each one before the shell acts on Escape,
// Enter and the close button), the Field's step and clears, a lost game's
// reset, the screen and the music. keyState is SDL's key-state array as of
// the previous frame's event pump. The events come from the outside world,
// which is told when the frame is done, a lost one too. Called by runGame on
// the game thread.
int runFrame(SDL_Surface* screen, const Uint8* keyState);

// Whether anyone sees the frames: if not (a headless replay), each frame
// leaves the game as a drawn one would (passUnseenFrame) but paints no
// pixel and leaves the window's title alone. Seen until told otherwise.
void setFramesSeen(bool seen);

// The points the last lost game had banked, taken just before its reset.
int32_t pointsOfLostGame();
