// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's SDL counts its milliseconds on the calendar clock, which the
// computer may set back at any time (a time server's correction, a sleeping
// laptop woken); a game's clock never goes backwards, and a recording
// holding such a step is damaged wherever it is replayed. The page counts on
// the browser's monotonic clock instead, from the page's start.

#include <SDL.h>
#include <emscripten.h>

Uint32 SDL_GetTicks() {
    return static_cast<Uint32>(emscripten_get_now());
}
