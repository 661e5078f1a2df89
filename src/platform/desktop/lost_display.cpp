// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

// The status of a game that could not go on for want of a display, as when
// there is none at the start.
constexpr int displayLostStatus = 1;

DisplayLostHandler keepBeforeExit = nullptr;

// The usual way out, exit(), runs the exit handlers, SDL's shutdown first:
// on the SDL 2 layer that shutdown closes the window by waiting for an answer
// from the display, which never comes, and the game would spin at full speed
// forever, its sound playing on and the last second of its recording never
// written. So the game keeps what it must here and ends without the exit
// handlers; the console has every line already, being written line by line.
int endGameWithoutDisplay(Display*) {
    keepBeforeExit();
    _exit(displayLostStatus);
}

}  // namespace

void whenDisplayIsLost(DisplayLostHandler keep) {
    keepBeforeExit = keep;
    XSetIOErrorHandler(endGameWithoutDisplay);
}
