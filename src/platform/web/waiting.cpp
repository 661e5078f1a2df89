// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/waiting.h"

#include <emscripten.h>

namespace {

// Short beside a key press, long enough to leave the page idle meanwhile.
constexpr int pageTurnMilliseconds = 10;

}  // namespace

// The page runs only while the game sleeps (the game is built with
// ASYNCIFY): its key presses reach the event queue then.
void letThePlatformRun() {
    emscripten_sleep(pageTurnMilliseconds);
}
