// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL.h>

#include "field/field.h"
#include "input/key_bindings.h"

namespace {

// The first repeat of a held LEFT or RIGHT comes this many frames after the press.
constexpr uint32_t repeatFrames = 4;

bool isKeyOf(SDLKey key, int action) {
    return key == keyFor(action);
}

// A binding that names no key is never looked up in SDL's table: it is a
// key that is never held.
bool isHeld(const Uint8* keyState, int action) {
    const SDLKey key = keyFor(action);
    return key < SDLK_LAST && keyState[key] != 0;
}

}  // namespace

void Field::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) {
        return;
    }
    const SDLKey key = event.key.keysym.sym;
    if (isKeyOf(key, actionPause)) {
        paused = !paused;
    }
    if (paused || !currentQuad) {
        return;
    }
    if (isKeyOf(key, actionB)) {
        currentQuad->rotateClockwise();
    }
    if (isKeyOf(key, actionA)) {
        currentQuad->rotateCounterClockwise();
    }
    if (isKeyOf(key, actionLeft)) {
        repeatDelay = repeatFrames;
        currentQuad->moveLeft();
    }
    if (isKeyOf(key, actionRight)) {
        repeatDelay = repeatFrames;
        currentQuad->moveRight();
    }
    if (isKeyOf(key, actionUp)) {
        hardDrop = true;
    }
}

void Field::handleKeys(const Uint8* keyState) {
    if (paused) {
        return;
    }
    if (repeatDelay > 0) {
        --repeatDelay;
    }
    if (repeatDelay == 0 && currentQuad) {
        if (isHeld(keyState, actionLeft)) {
            currentQuad->moveLeft();
        }
        if (isHeld(keyState, actionRight)) {
            currentQuad->moveRight();
        }
    }
    if (isHeld(keyState, actionDown)) {
        softDrop = true;
    }
}
