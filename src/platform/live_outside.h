// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/outside.h"

// SDL and the C library, as the game has always asked them.
class LiveOutside final : public Outside {
  public:
    uint32_t seed() override;
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override;
    uint32_t ticks() override;
    void delay(uint32_t milliseconds) override;
    bool soundRunning(bool streamRuns) override { return streamRuns; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }
};
