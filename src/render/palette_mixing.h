// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The frame mixed on a display whose pixels are palette entries, as an
// 8-bit X display's are: such a pixel's value only names a colour of the
// palette, and the values of two entries averaged name a third colour from
// anywhere in it. AreaBlend mixes the entries' colours instead, red, green
// and blue a byte each, and each mixed colour is shown as the palette entry
// nearest to it, the one SDL_MapRGB picks. The entries are looked up in a
// table made once for every colour in 5-6-5 steps, which are finer than
// the steps between the colours of a palette of 256, so that a screen pixel
// inside one frame pixel keeps that pixel's entry wherever the palette's
// colours lie further apart than a step. Game thread only.
class PaletteMixing {
  public:
    // For a target of palette entries, `colors` holding the entry SDL gives
    // each 16-bit value; not usable for a target of colour channels, which
    // are mixed as they are.
    PaletteMixing(const SDL_PixelFormat& target, const Uint32* colors);

    bool usable() const { return !nearest.empty(); }

    // The pixels the colours are mixed in: red, green and blue bytes in four.
    const SDL_PixelFormat& mixingFormat() const { return format; }
    // The colour of each 16-bit value's entry, in the mixing format.
    const Uint32* colors() const { return entryColors.data(); }

    // Writes `count` mixed colours as the entries nearest to them.
    void show(const Uint32* mixed, int count, uint8_t* to) const;

  private:
    SDL_PixelFormat format{};
    std::vector<Uint32> entryColors;
    std::vector<Uint8> nearest;  // the entry of each colour in 5-6-5 steps
};
