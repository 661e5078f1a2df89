// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/area_blend.h"
#include "render/growing_rects.h"

// The 16-bit 5-6-5 format the game composes its 640 × 640 frame in, as the
// window of the plain game holds it.
constexpr Uint32 frameRedMask = 0xF800;
constexpr Uint32 frameGreenMask = 0x07E0;
constexpr Uint32 frameBlueMask = 0x001F;
constexpr int frameDepth = 16;
constexpr int frameSide = 640;
// The frame is compared with the one shown before it in stretches of this
// many pixels, and in bands of as many rows.
constexpr int frameChunk = 32;
// The longest side the scaled frame may have: SDL's rectangles reach no
// further.
constexpr int longestScaledSide = SHRT_MAX;
// The shortest: a quarter of the frame's own, where a cell of the well is
// 8 pixels, still a block a player can tell apart from its neighbours. A
// page in a smaller room shows the game at this side all the same, in part.
constexpr int shortestScaledSide = frameSide / 4;

// Shows the 16-bit frame on a surface of any depth, `side` pixels on a
// side. At a whole multiple of frameSide every frame pixel is an N × N
// square of one colour: the colour SDL itself gives that 16-bit value on
// the surface's format, so that a scaled window shows exactly what the
// 16-bit window shows, pixel for pixel, on whichever SDL library runs the
// game. At any other side the frame pixels are mixed where a screen pixel
// straddles two, or, below the frame's own side, all those a screen pixel
// covers (AreaBlend), from the same colours: on a display of
// palette entries, from the colours of their entries (PaletteMixing). SDL
// is asked once, for all 65536 values; each frame is then a table look-up
// a changed pixel and copies of the rows of its square, or its mixing.
// Game thread only.
class FrameScaler {
  public:
    // For frames shown `side` pixels on a side with their top-left corner
    // at (left, top) of one surface of the target's format, which nothing
    // else draws on where the frame lies. An empty table if SDL cannot
    // convert to that format, or if the side is below shortestScaledSide or
    // beyond longestScaledSide. `widest` bounds the vector lanes of the
    // mixing.
    FrameScaler(const SDL_PixelFormat& target, int side, int left, int top,
                AreaBlend::Widest widest = AreaBlend::processorsWidest());

    // Not copied: its blending reads its colour table where it lies.
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    bool usable() const { return !colors.empty(); }
    int side() const { return scaledSide; }

    // Writes the frameSide × frameSide frame onto the target surface, which must hold
    // the scaled frame at its place whole: all of it the first time, then
    // what changed since the frame shown before. Returns the rectangles of
    // the target that changed, for SDL_UpdateRects; none, and the target
    // untouched, from a scaler that is not usable.
    std::vector<SDL_Rect> show(const SDL_Surface& frame, SDL_Surface& target);

  private:
    // The stretches of one band that changed, a bit each.
    struct Band {
        uint32_t changed = 0;
        // Calls visit(first, end) for each run [first, end) of changed
        // stretches side by side, left to right.
        template <typename Visit>
        void forEachRun(Visit visit) const {
            uint32_t left = changed;
            while (left != 0) {
                const int first = __builtin_ctz(left);
                const int end = first + __builtin_ctz(~(left >> first));
                left &= ~(((uint32_t{1} << (end - first)) - 1) << first);
                visit(first, end);
            }
        }
    };
    static_assert(frameSide / frameChunk <= 32, "a band's stretches fit one bit each");
    struct Bands {
        std::array<Band, frameSide / frameChunk> bands;
    };
    // Where one stretch of the band being read changed, in frame pixels:
    // from the first column that changed to the last, and from the first
    // row to the last, each end one past.
    struct Box {
        int left = frameSide;
        int right = 0;
        int top = frameSide;
        int bottom = 0;
        bool empty() const { return right == 0; }
    };
    // The band being read, where the frame is mixed: the stretches each of
    // its rows changed in, a bit each, and the columns of each stretch's
    // box, looked for row by row only until the box is as wide as its
    // stretch (`wide`, a bit each), as in a frame changed everywhere. The
    // boxes' rows are worked out from the rows' stretches once the band is
    // read.
    struct BandChanges {
        std::array<Box, frameSide / frameChunk> boxes;
        std::array<uint32_t, frameChunk> rows{};
        uint32_t wide = 0;
    };

    void showRow(const Uint16* row, int y, bool whole, SDL_Surface& target, Bands& bands);
    void showRun(const Uint16* row, int y, int firstChunk, int endChunk, SDL_Surface& target);
    void boxChanges(const Uint16* row, int y, bool whole, const Band& changed);
    std::vector<SDL_Rect> changedRects(const Bands& bands) const;
    void boxRows(int band);
    void blendBand(const SDL_Surface& frame, SDL_Surface& target, int band, GrowingRects& blended);

    std::vector<Uint32> colors;  // the target's pixel value for each 16-bit value
    std::vector<Uint16> shown;   // the frame last shown, empty before the first
    int scaledSide;
    int factor;                      // the whole multiple, 0 where the frame is mixed
    std::optional<AreaBlend> blend;  // where it is
    BandChanges changes;
    int left;
    int top;
};
