// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/virtual_keyboard.h"

// Turns key presses and releases into SDL events for the current frame and tracks the keys beside
// them; endFrame has to follow the frame, since it hands the keys now down to the next frame as
// held and forgets this frame's presses.
void VirtualKeyboard::press(SDLKey key) {
    push(SDL_KEYDOWN, key);
    down[key] = 1;
}

void VirtualKeyboard::release(SDLKey key) {
    push(SDL_KEYUP, key);
    down[key] = 0;
}

void VirtualKeyboard::tap(SDLKey key) {
    push(SDL_KEYDOWN, key);
    push(SDL_KEYUP, key);
}

void VirtualKeyboard::endFrame() {
    held = down;
    pressed.fill(0);
}

void VirtualKeyboard::push(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // Set before the event is queued, so a press that SDL refuses still counts as pressed and
    // shows up in the lost count.
    if (type == SDL_KEYDOWN) {
        pressed[key] = 1;
    }
    if (SDL_PushEvent(&event) != 0) {
        ++lost;
    }
}
