// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

// Four-byte pixels whose red, green and blue are three different bytes:
// the fourth byte, the rest, is then a byte too.
bool hasByteChannels(const SDL_PixelFormat& format);

// SDL's colours for the 16-bit frame on a display of byte channels in
// four-byte pixels, worked out eight pixels at a time instead of looked up
// in the scaler's table of all 65536: the lanes' arithmetic is cheaper than
// reads scattered over the table's quarter megabyte. It serves only where
// the table shows that SDL widens each of red, green and blue to its byte
// by one multiplication (as filling the low bits with zeros, or with the
// channel's top bits, both do) and gives the fourth byte one value
// throughout, and then gives the table's colours exactly. Game thread only.
class ChannelWidening {
  public:
    // Judges SDL's colours for the target, `colors` holding the colour of
    // every 16-bit value.
    ChannelWidening(const SDL_PixelFormat& target, const Uint32* colors);

    bool usable() const { return fits; }

    // The colours of `count` frame pixels; only where usable().
    void widen(const Uint16* from, int count, Uint32* to) const;

  private:
    // For each of red, green and blue: the multiplier that widens it, and
    // the factors that put its byte in the low or high half of the pixel.
    struct Channel {
        uint16_t multiplier = 0;
        uint16_t low = 0;
        uint16_t high = 0;
    };

    // One of their values eight times over, as vector lanes load it: made
    // once, for rows of a few pixels ask for them as often as long ones.
    struct Eightfold {
        alignas(16) std::array<uint16_t, 8> lanes{};
    };

    Uint32 widenOne(Uint16 value) const;

    std::array<Channel, 3> channels;
    Uint32 rest = 0;  // the fourth byte, where it lies in the pixel
    bool fits = false;
    std::array<Eightfold, 3> multipliers;
    std::array<Eightfold, 3> lows;
    std::array<Eightfold, 3> highs;
    Eightfold restLow;
    Eightfold restHigh;
};
