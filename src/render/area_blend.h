// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "render/axis_cover.h"
#include "render/byte_halves.h"
#include "render/channel_widening.h"
#include "render/palette_mixing.h"

// The frame shown at a side that is not a whole multiple of its own: each
// screen pixel is the average of the colours of the frame pixels it covers
// (at most 2 × 2 from the frame's own side up; below it, as many as a
// smaller screen pixel takes in), each weighted by the share of the screen
// pixel it covers, channel by channel in the target's format, rounded to
// the nearest value and a half up. Inside a frame pixel that is its colour
// exactly; only a screen pixel on the edge between two frame pixels mixes
// them. The
// colours are those of the scaler's table, SDL's own for each 16-bit value,
// which `colors` holds for as long as the blending lives. On a target of
// palette entries the entries' colours are mixed, and each mix shown as
// the entry nearest to it (PaletteMixing). Game thread only.
class AreaBlend {
  public:
    // The widest vector lanes the mixing may take: the processor's own, or
    // narrower ones for a test of them. Never wider than the processor's.
    enum class Widest { sse2, avx2 };
    static Widest processorsWidest();

    AreaBlend(const SDL_PixelFormat& target, int side, const Uint32* colors,
              Widest widest = processorsWidest());

    // Not copied: on a palette it reads the colours of its own table.
    AreaBlend(const AreaBlend&) = delete;
    AreaBlend& operator=(const AreaBlend&) = delete;

    // Writes the screen pixels of each of `areas`, given in the scaled
    // frame's own pixels, from the frameSide × frameSide 16-bit frame onto
    // the target, whose scaled frame has its top-left corner at (left, top).
    void draw(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
              const std::vector<SDL_Rect>& areas);

    const AxisCover& cover() const { return axis; }

  private:
    struct Channel {
        Uint32 mask = 0;
        int shift = 0;
    };
    // Each screen column of one frame row mixed across: per channel the
    // colours times their shares, not yet divided.
    struct MixedRow {
        int y = -1;
        int from = 0;  // the columns mixed
        int to = 0;
        // Every channel of a column; in 256-bit double lanes, the four byte
        // channels' sums, made doubles only as they are mixed down.
        std::vector<int32_t> exact;
        std::vector<uint16_t> bytes;  // four byte channels a column, vectorised
        std::vector<double> wide;     // four byte channels a column, in double lanes
    };
    // How a row is mixed: channel by channel in plain arithmetic, or, for
    // four-byte pixels of byte channels, in vector lanes: 16-bit ones where
    // the shares are powers of two up to 16ths, double ones at any share;
    // each 128 or 256 bits wide. Below the frame's side, where a screen
    // pixel covers several frame pixels, in plain arithmetic over them all
    // (narrow).
    enum class Lanes { plain, bytes, wideBytes, doubles, wideDoubles, narrow };

    const SDL_PixelFormat& formatToMix(const SDL_PixelFormat& target) const;
    void drawArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                  const SDL_Rect& area);
    void copyLeftColumn(SDL_Surface& target, int left, int top, const SDL_Rect& area) const;
    void drawMixedArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                       const SDL_Rect& area);
    void mixRow(const MixedRow& upper, const MixedRow& lower, int share, int count, uint8_t* to);
    uint8_t* rowToMixInto(int count, uint8_t* to);
    void showMixedRow(int count, uint8_t* to);
    void drawNarrowArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                        const SDL_Rect& area);
    void mixNarrowAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const;
    void mixNarrowDown(int count, uint8_t* to) const;
    MixedRow& mixedRow(const SDL_Surface& frame, int y, int from, int to);
    void mixAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const;
    void mixBytesAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const;
    void makeWideByteTables(int side);
    void mixWideBytesAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const;
    void mixDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                 uint8_t* to) const;
    void mixBytesDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                      uint8_t* to) const;
    void mixDoublesAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const;
    void mixDoublesDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                        uint8_t* to) const;

    PaletteMixing palette;
    AxisCover axis;
    const Uint32* colors;
    ChannelWidening widening;
    ByteHalves halves;
    std::vector<Channel> channels;  // those with bits in the target
    int bytesPerPixel;
    Lanes lanes = Lanes::plain;
    int roundingShift = 0;  // log2 of whole() squared
    // For every column, its first frame pixel's share, in four lanes.
    std::vector<uint64_t> sharesAcross;
    // For every column, its first frame pixel's share and the next one's,
    // side by side in eight 16-bit lanes.
    std::vector<uint16_t> pairedShares;
    // For the 256-bit byte lanes, for every column: where the frame pixels
    // of it and of the three columns after it lie among the eight from its
    // first, and its shares of its first and next frame pixel four times
    // over, in bytes.
    std::vector<uint8_t> pairIndices;
    std::vector<int8_t> byteShares;
    std::vector<Uint32> converted;    // the frame row being mixed, in the mixing's pixels
    std::vector<Uint32> mixedColors;  // a screen row mixed, before the palette's entries
    // Below the frame's side: a screen row's channels, each its frame
    // pixels' values times their shares of its area, not yet divided.
    std::vector<int32_t> narrowSums;
    std::array<MixedRow, 2> rows;
    std::size_t older = 0;
};
