// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Full screen by asking the desktop's window manager, the way the window
// managers and compositors of today expect it (the _NET_WM_STATE_FULLSCREEN
// state). SDL's own full screen puts a window of its own over everything,
// unmanaged, which a compositor may keep beneath its panels. Game thread
// only, with SDL's video running.

// Whether a window manager runs on the game's X display that puts windows
// in full screen when asked.
bool desktopTakesFullscreen();

// Asks the window manager to put the game's window in full screen, or to
// take it out again. Does nothing where there is no window yet, or no such
// window manager.
void askDesktopForFullscreen(bool on);
