// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// The banked score only grows within a game, and a lost game's reset puts it
// back to 0.
class BankedScoreCheck {
  public:
    // After each frame, with the banked total and whether the frame lost the
    // game. Empty when all is well.
    std::string afterFrame(int32_t total, bool lost);

  private:
    int32_t last = 0;
};
