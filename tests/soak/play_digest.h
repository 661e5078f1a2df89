// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "field/field.h"

// A fingerprint of a whole run, frame by frame: the well, the pieces, the
// banked score, the chain and the number of live sparks. The same seed and
// frame count must give the same digest in every process; the sparks make it
// follow the game's whole drawRand() sequence, not only the pieces dealt.
class PlayDigest {
  public:
    void addFrame(const Field& field, int32_t banked);
    uint64_t value() const { return hash; }

  private:
    void add(int64_t value);

    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
};
