// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

#include "field/field.h"

// The chain count follows the clears. It rises by one for every clear that
// the score is told of (a sweep's end or a scanned colour group), and goes
// back to 0 only in a frame without a clear. A well at rest keeps a count only
// in the frame in which its cascade ended: the next frame finds it at rest,
// banks the chain and starts again from 0.
class ChainCheck {
  public:
    // After each frame, with the clears the score was told of in it and
    // whether the frame lost the game. Empty when all is well.
    std::string afterFrame(const Field& field, int clears, bool lost);

  private:
    int32_t lastCount = 0;
    bool wasChaining = false;
};
