// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/pad_keys.h"

#include <cstring>

namespace {

// Down or up rather than SDL's number for the type: the page's SDL numbers
// its event types past 255, which a byte would cut short.
SDL_Event keyEvent(bool down, SDLKey key) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

}  // namespace

bool PadKeys::take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            hold.button(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYHATMOTION:
            if (event.jhat.hat != 0) {
                return true;
            }
            hold.hat(event.jhat.value);
            break;
        case SDL_JOYAXISMOTION:
            hold.axis(event.jaxis.axis, static_cast<int16_t>(event.jaxis.value));
            break;
        default:
            return false;
    }
    pressChanges();
    return true;
}

void PadKeys::unplugged() {
    hold.releaseAll();
    pressChanges();
}

// A release lets go of the key the press pressed, even if the action was
// bound to another key in between.
void PadKeys::pressChanges() {
    for (int action = 0; action < actionCount; ++action) {
        int& pressed = pressedKeys[action];
        const bool held = hold.holds(action);
        if (held && pressed == noKey) {
            pressed = keyFor(action);
            ++keysHeld;
            pending.push_back(keyEvent(true, static_cast<SDLKey>(pressed)));
        } else if (!held && pressed != noKey) {
            pending.push_back(keyEvent(false, static_cast<SDLKey>(pressed)));
            pressed = noKey;
            --keysHeld;
        }
    }
}

bool PadKeys::nextKey(SDL_Event& event) {
    if (pending.empty()) {
        return false;
    }
    event = pending.front();
    pending.pop_front();
    return true;
}

const Uint8* PadKeys::withKeyboard(const Uint8* keyboard, uint32_t tableSize) {
    if (keysHeld == 0) {
        return keyboard;
    }
    merged.assign(keyboard, keyboard + tableSize);
    for (const int key : pressedKeys) {
        if (key != noKey && static_cast<uint32_t>(key) < tableSize) {
            merged[key] = 1;
        }
    }
    return merged.data();
}
