// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/glow_color.h"

// The drifting colour of the glowing frames. It walks the edges of the colour
// cube between red, yellow, green, cyan, blue and magenta: from a mixture of
// two full channels one of them fades out, from a pure primary one of the
// empty channels fades in, 5 a step, the channel chosen with drawRand(). Starts
// at magenta. The screen makes one on its first frame and keeps it for the
// run. Game thread only.
class ColorCycler {
  public:
    // Where the cycler reads the time, in milliseconds.
    using Clock = uint32_t (*)();

    // rate: steps per second, at least 1. The clock is read once now, to
    // start the first step's wait; tests pass a clock of their own.
    explicit ColorCycler(uint32_t rate, Clock clock = SDL_GetTicks);

    // Takes one step if more than 1000 / rate ms have passed since the last,
    // and returns the colour. Asking again within the interval returns the
    // same colour.
    GlowColor color();

    uint32_t rate;
    GlowColor rgb = {255, 0, 255};
    uint32_t lastStep;  // clock reading at the last step
    int32_t step = 0;   // added to the moving channel each step: +5 or -5
    int32_t channel = 1;

  private:
    void advance();

    Clock clock;
};
