// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

// The browser shows its canvas only while the game hands the page its turn
// (a sleep, a wait for a key, a fast replay's turn), so a shown frame's
// changed rectangles wait here until then and are painted at once. A run of
// frames without a turn between them (a fast replay's) is painted once, as
// the bounding box of all it changed, where painting each frame would cost
// a fifth of the replay's time for pictures nobody sees. A page that reads
// back every frame (Module.paintEveryFrame) has each one painted as it is
// shown. Game thread only.

// The screen as the frame left it, changed within `rects`; a screen that
// lies on no canvas (SDL's dummy driver) is painted nowhere, though its
// frames are told to the page all the same.
void queueForCanvas(const SDL_Surface& screen, bool onCanvas, const SDL_Rect* rects, int count);

// Paints what waits and tells the page a frame is on its canvas; nothing
// if no frame was shown since the last time.
void paintWhatWaits();

// The screen is being replaced: what waits for it is dropped.
void forgetWhatWaits();
