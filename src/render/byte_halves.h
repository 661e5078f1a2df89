// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>

// SDL's colours for the 16-bit frame, as the sum of one colour for the
// value's low byte and one for its high byte: two tables of 256 that stay
// in the nearest cache, where the scaler's table of all 65536 is read
// scattered over a quarter megabyte. It serves where SDL's colours add up
// so, as a blitter that converts by the bytes of a pixel makes them, and
// then gives the table's colours exactly. Game thread only.
class ByteHalves {
  public:
    // Judges SDL's colours, `colors` holding the colour of every 16-bit
    // value.
    explicit ByteHalves(const Uint32* colors);

    bool usable() const { return adds; }

    // The colours of `count` frame pixels; only where usable().
    void convert(const Uint16* from, int count, Uint32* to) const;

  private:
    std::array<Uint32, 256> lowByte;   // the colour of each low byte, high byte 0
    std::array<Uint32, 256> highByte;  // what each high byte adds to it
    bool adds = true;
};
