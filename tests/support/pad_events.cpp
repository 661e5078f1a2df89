// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/pad_events.h"

#include <cstring>

// Builds SDL events for tests by starting from a zeroed event of the wanted type and filling in
// the fields that matter; the events are returned by value and not queued.
SDL_Event clearedEvent(Uint8 type) {
    SDL_Event event;
    // The event is a union, so clearing its full size leaves zeros whichever member is read later.
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

SDL_Event padButton(int index, bool down) {
    SDL_Event event = clearedEvent(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    // The cast keeps the low eight bits, so an index must lie in 0 to 255 to arrive unchanged.
    event.jbutton.button = static_cast<Uint8>(index);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event padHat(Uint8 position, Uint8 index) {
    SDL_Event event = clearedEvent(SDL_JOYHATMOTION);
    event.jhat.hat = index;
    event.jhat.value = position;
    return event;
}

SDL_Event padAxis(int index, Sint16 value) {
    SDL_Event event = clearedEvent(SDL_JOYAXISMOTION);
    event.jaxis.axis = static_cast<Uint8>(index);
    event.jaxis.value = value;
    return event;
}

SDL_Event keyDown(SDLKey key) {
    SDL_Event event = clearedEvent(SDL_KEYDOWN);
    event.key.keysym.sym = key;
    return event;
}
