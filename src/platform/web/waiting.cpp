// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/waiting.h"

#include <SDL.h>
#include <emscripten.h>

#include "canvas_painting.h"

extern "C" {
// page_library.js
void chromawellTakeTurn();
}

namespace {

// Short beside a key press, long enough to leave the page idle meanwhile.
constexpr int pageTurnMilliseconds = 10;
// Twenty pictures a second of a fast replay, and the viewer's Escape heard
// within a twentieth of a second, for a few per cent of the replay's speed.
constexpr double fastRunTurnMilliseconds = 50;

}  // namespace

// The page runs only while the game sleeps (the game is built with
// ASYNCIFY): its key presses reach the event queue then, and the frames
// shown since the last sleep reach its canvas just before.
void letThePlatformRun() {
    paintWhatWaits();
    emscripten_sleep(pageTurnMilliseconds);
}

// The frame loop's and the replays' pacing: the browser's SDL would sleep
// alike, with the frame still unpainted.
extern "C" void SDL_Delay(Uint32 milliseconds) {
    paintWhatWaits();
    emscripten_sleep(milliseconds);
}

void offerThePlatformATurn() {
    static double lastTurn = emscripten_get_now();
    if (emscripten_get_now() - lastTurn < fastRunTurnMilliseconds) {
        return;
    }
    paintWhatWaits();
    chromawellTakeTurn();
    lastTurn = emscripten_get_now();
}
