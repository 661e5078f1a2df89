// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/outside.h"

// A stand-in for the live world that answers as a busy player's frames
// would: d pressed every `pressEvery`th frame, with a held down in the same
// frame, and the clock `tickStep` ms further on at every reading.
class BusyWorld final : public Outside {
  public:
    BusyWorld(uint32_t pressEvery, uint32_t tickStep)
        : pressEvery(pressEvery), tickStep(tickStep) {}

    uint32_t seed() override { return 1; }
    bool pollEvent(SDL_Event& event) override {
        if (!eventDue) {
            return false;
        }
        eventDue = false;
        event = SDL_Event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_d;
        return true;
    }
    const Uint8* keyState() override {
        eventDue = ++frame % pressEvery == 0;
        keys[SDLK_a] = eventDue ? 1 : 0;
        return keys;
    }
    uint32_t ticks() override { return clock += tickStep; }
    void delay(uint32_t) override {}
    bool soundRunning(bool) override { return true; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

  private:
    const uint32_t pressEvery;
    const uint32_t tickStep;
    Uint8 keys[SDLK_LAST] = {};
    uint32_t clock = 0;
    uint32_t frame = 0;
    bool eventDue = false;
};
