// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame shown below its own side, where a screen pixel covers several
// frame pixels: a small window, or a phone's page. Plain arithmetic: the
// page shows the game this small only on screens too small for more.

#include <cstring>

#include "render/area_blend.h"

// Each column's frame pixels times their shares of it, channel by channel.
// A sum is at most 255 × whole(), far inside 32 bits.
void AreaBlend::mixNarrowAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const {
    mixed.exact.resize(static_cast<std::size_t>(to - from) * channels.size());
    int32_t* out = mixed.exact.data();
    const int base = axis.first(from);
    for (int column = from; column < to; ++column) {
        const Uint32* pixels = converted + (axis.first(column) - base);
        for (const Channel& channel : channels) {
            int32_t sum = 0;
            for (int nth = 0; nth < axis.count(column); ++nth) {
                sum += axis.shareOf(column, nth) *
                       static_cast<int32_t>((pixels[nth] & channel.mask) >> channel.shift);
            }
            *out++ = sum;
        }
    }
}

// Every screen row gathers the frame rows it covers, each mixed across once
// and kept while the row below needs it too (mixedRow): the frame row on
// the edge between two screen rows serves both.
void AreaBlend::drawNarrowArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                               const SDL_Rect& area) {
    const int from = area.x;
    const int to = area.x + area.w;
    const std::size_t values = static_cast<std::size_t>(to - from) * channels.size();
    for (int screen = area.y; screen < area.y + area.h; ++screen) {
        narrowSums.assign(values, 0);
        const int y = axis.first(screen);
        for (int nth = 0; nth < axis.count(screen); ++nth) {
            const int share = axis.shareOf(screen, nth);
            const int32_t* across = mixedRow(frame, y + nth, from, to).exact.data();
            for (std::size_t value = 0; value < values; ++value) {
                narrowSums[value] += share * across[value];
            }
        }
        uint8_t* row = static_cast<uint8_t*>(target.pixels) + (top + screen) * target.pitch +
                       (left + from) * target.format->BytesPerPixel;
        mixNarrowDown(to - from, rowToMixInto(to - from, row));
        showMixedRow(to - from, row);
    }
}

// Each sum over the screen pixel's area of whole()² shares, rounded to the
// nearest value and a half up; at most 255 × 640², inside 32 bits doubled.
void AreaBlend::mixNarrowDown(int count, uint8_t* to) const {
    const int32_t area = axis.whole() * axis.whole();
    const int32_t* sums = narrowSums.data();
    for (int column = 0; column < count; ++column) {
        Uint32 pixel = 0;
        for (const Channel& channel : channels) {
            const auto rounded = static_cast<Uint32>((2 * *sums++ + area) / (2 * area));
            pixel |= rounded << channel.shift;
        }
        std::memcpy(to + column * bytesPerPixel, &pixel, static_cast<std::size_t>(bytesPerPixel));
    }
}
