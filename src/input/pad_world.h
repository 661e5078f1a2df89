// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "input/pad_keys.h"
#include "platform/outside.h"

// The live world with a pad playing beside the keyboard: the pad's joystick
// events come out as the key presses and releases of its actions' keys, and
// what it holds as held keys, so that whatever asks this world (the game, a
// Recorder) sees only keys. The joystick events themselves are taken out.
// Between frames, while the game sleeps, it looks for pads. Without a pad
// every answer is the inner world's own. Game thread only.
class PadWorld final : public Outside {
  public:
    explicit PadWorld(Outside& inner) : inner(inner) {}

    uint32_t seed() override { return inner.seed(); }
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override;
    uint32_t ticks() override { return inner.ticks(); }
    void delay(uint32_t milliseconds) override;
    bool soundRunning(bool streamRuns) override { return inner.soundRunning(streamRuns); }
    void frameDone() override { inner.frameDone(); }
    Standing standing() const override { return inner.standing(); }

  private:
    Outside& inner;
    PadKeys keys;
};
