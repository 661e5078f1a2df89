// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/outside.h"
#include "soak/virtual_keyboard.h"

// The world the soak plays in: game seeds counted up from the run's seed,
// the events its player pushes into SDL's queue, its virtual keyboard's held
// keys, and a clock that moves 41 ms a frame however fast the frames really
// run, so that a seed plays the same game every time. Nothing sleeps.
class SoakOutside final : public Outside {
  public:
    SoakOutside(uint32_t firstSeed, const VirtualKeyboard& keyboard)
        : nextSeed(firstSeed), keyboard(keyboard) {}

    // Moves the clock on, before a frame.
    void advance(uint32_t milliseconds) { clock += milliseconds; }

    uint32_t seed() override { return nextSeed++; }
    bool pollEvent(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
    const Uint8* keyState() override { return keyboard.heldState(); }
    uint32_t ticks() override { return clock; }
    void delay(uint32_t) override {}
    bool soundRunning(bool streamRuns) override { return streamRuns; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

  private:
    uint32_t nextSeed;
    const VirtualKeyboard& keyboard;
    uint32_t clock = 0;
};
