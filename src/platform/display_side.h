// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The side the display asks the game's frame to take, in the display's own
// pixels, where the room it gives the game changes while the game plays: a
// web page fits the game into the browser's window, which the player
// resizes, turns and zooms, and asks for the side that fits. 0 where the
// display asks nothing: the desktop's window is the size the game chose.
// Asked on the game thread at the start and between frames.
int sideAskedByDisplay();
