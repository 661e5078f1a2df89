// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_fullscreen.h"

// The page takes the game to full screen itself, at the player's key or
// click (web/page.js): a browser grants it only then, never to the game
// between two frames.
bool desktopTakesFullscreen() {
    return false;
}

void askDesktopForFullscreen(bool) {}
