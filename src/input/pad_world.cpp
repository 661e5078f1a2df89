// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/pad_world.h"

#include "platform/keyboard.h"
#include "platform/pads.h"

bool PadWorld::pollEvent(SDL_Event& event) {
    for (;;) {
        if (keys.nextKey(event)) {
            return true;
        }
        if (pollPadEvent(event)) {
            keys.take(event);
        } else if (!inner.pollEvent(event)) {
            return false;
        } else if (!keys.take(event)) {
            return true;
        }
    }
}

const Uint8* PadWorld::keyState() {
    return keys.withKeyboard(inner.keyState(), heldKeyTableSize);
}

// The look happens before the sleep it shortens, so the frame's slot stays
// as long as it was.
void PadWorld::delay(uint32_t milliseconds) {
    const uint32_t lookStart = SDL_GetTicks();
    if (lookForPads()) {
        keys.unplugged();
    }
    const uint32_t looked = SDL_GetTicks() - lookStart;
    inner.delay(milliseconds > looked ? milliseconds - looked : 0);
}
