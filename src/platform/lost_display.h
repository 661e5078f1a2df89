// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The X display the game plays on can go away under it: the X server quits,
// crashes or is killed. Nothing can be drawn or read from then on, and the
// game ends at once with exit status 1.

// What the game keeps of itself when its display is gone. Called once, on
// the game thread, from inside the SDL call that found the display gone;
// the process ends as soon as it returns.
using DisplayLostHandler = void (*)();

// Called by the shell at every game start, once the window is open: from
// then on a lost display calls `keep` and ends the game. SDL's own watch on
// the display, set when its video starts, is replaced, not chained: it only
// prepares SDL's shutdown, which the game no longer runs.
void whenDisplayIsLost(DisplayLostHandler keep);
