// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/live_outside.h"

#include <ctime>

#include "platform/keyboard.h"

// The calendar time in seconds, cut to the width seedRand() takes.
uint32_t LiveOutside::seed() {
    return static_cast<uint32_t>(std::time(nullptr));
}

bool LiveOutside::pollEvent(SDL_Event& event) {
    return SDL_PollEvent(&event) != 0;
}

const Uint8* LiveOutside::keyState() {
    return heldKeys();
}

uint32_t LiveOutside::ticks() {
    return SDL_GetTicks();
}

void LiveOutside::delay(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}
