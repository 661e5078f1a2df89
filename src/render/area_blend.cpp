// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/area_blend.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The shares of the byte lanes' products, in 16ths at most, keep a mixed
// channel within 16 bits: 255 × 16 × 16 = 65280.
constexpr int finestByteShare = 16;

const Uint16* rowOf(const SDL_Surface& frame, int y) {
    return reinterpret_cast<const Uint16*>(static_cast<const uint8_t*>(frame.pixels) +
                                           y * frame.pitch);
}

bool isByte(Uint32 mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

int log2Of(int power) {
    int bits = 0;
    while ((1 << bits) < power) {
        ++bits;
    }
    return bits;
}

uint64_t fourLanes(int value) {
    const auto lane = static_cast<uint64_t>(value);
    return lane | lane << 16 | lane << 32 | lane << 48;
}

}  // namespace

AreaBlend::AreaBlend(const SDL_PixelFormat& target, int side)
    : axis(side), bytesPerPixel(target.BytesPerPixel) {
    const Uint32 pixelBits =
        bytesPerPixel == 4 ? 0xFFFFFFFFu : (Uint32{1} << (8 * bytesPerPixel)) - 1;
    const Uint32 masks[] = {target.Rmask, target.Gmask, target.Bmask,
                            pixelBits & ~(target.Rmask | target.Gmask | target.Bmask)};
    for (std::size_t index = 0; index < channels.size(); ++index) {
        if (masks[index] != 0) {
            channels[index] = {masks[index], __builtin_ctz(masks[index])};
        }
    }
    const int whole = axis.whole();
    byteLanes = bytesPerPixel == 4 && (whole & (whole - 1)) == 0 && whole <= finestByteShare &&
                isByte(target.Rmask) && isByte(target.Gmask) && isByte(target.Bmask);
#ifndef __SSE2__
    byteLanes = false;
#endif
    if (byteLanes) {
        roundingShift = 2 * log2Of(whole);
        // One more column than the frame has, so that two columns load as
        // one vector at the last.
        sharesAcross.resize(static_cast<std::size_t>(side) + 1);
        restsAcross.resize(static_cast<std::size_t>(side) + 1);
        for (int column = 0; column < side; ++column) {
            sharesAcross[static_cast<std::size_t>(column)] = fourLanes(axis.share(column));
            restsAcross[static_cast<std::size_t>(column)] = fourLanes(whole - axis.share(column));
        }
    }
}

// Frame rows are mixed across once each and kept while the screen rows
// below need them: two at a time, the one least recently asked for given
// up first.
AreaBlend::MixedRow& AreaBlend::mixedRow(const SDL_Surface& frame, const Uint32* colors, int y,
                                         int from, int to) {
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        if (rows[slot].y == y) {
            older = 1 - slot;
            return rows[slot];
        }
    }
    MixedRow& mixed = rows[older];
    older = 1 - older;
    mixed.y = y;
    if (byteLanes) {
        mixBytesAcross(rowOf(frame, y), colors, from, to, mixed);
    } else {
        mixAcross(rowOf(frame, y), colors, from, to, mixed);
    }
    return mixed;
}

void AreaBlend::draw(const SDL_Surface& frame, const Uint32* colors, SDL_Surface& target, int left,
                     int top, const SDL_Rect& area) {
    const int from = area.x;
    const int to = area.x + area.w;
    rows[0].y = rows[1].y = -1;
    for (int screen = area.y; screen < area.y + area.h; ++screen) {
        const int y = axis.first(screen);
        const int share = axis.share(screen);
        const MixedRow& upper = mixedRow(frame, colors, y, from, to);
        const MixedRow& lower =
            share < axis.whole() ? mixedRow(frame, colors, y + 1, from, to) : upper;
        uint8_t* row = static_cast<uint8_t*>(target.pixels) + (top + screen) * target.pitch +
                       (left + from) * bytesPerPixel;
        if (byteLanes) {
            mixBytesDown(upper, lower, share, to - from, row);
        } else {
            mixDown(upper, lower, share, to - from, row);
        }
    }
}

void AreaBlend::mixAcross(const Uint16* row, const Uint32* colors, int from, int to,
                          MixedRow& mixed) const {
    const int whole = axis.whole();
    mixed.exact.resize(static_cast<std::size_t>(to - from) * channels.size());
    int32_t* out = mixed.exact.data();
    for (int column = from; column < to; ++column) {
        const int x = axis.first(column);
        const int share = axis.share(column);
        const Uint32 first = colors[row[x]];
        const Uint32 next = share < whole ? colors[row[x + 1]] : 0;
        for (const Channel& channel : channels) {
            *out++ =
                static_cast<int32_t>(share * ((first & channel.mask) >> channel.shift) +
                                     (whole - share) * ((next & channel.mask) >> channel.shift));
        }
    }
}

// Every value here is a whole number far below 2^53, so a double holds it
// exactly. The sum over whole() squared plus a half lies on a step of
// 1 / (2 whole()²); a quarter of a step more keeps the truncation on the
// right side of an exact half, and far off whatever the multiplication by
// the inverse loses.
void AreaBlend::mixDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                        uint8_t* to) const {
    const int whole = axis.whole();
    const double area = static_cast<double>(whole) * whole;
    const double inverse = 1.0 / area;
    const double bias = 0.5 + 0.25 / area;
    const int32_t* above = upper.exact.data();
    const int32_t* below = lower.exact.data();
    for (int column = 0; column < count; ++column) {
        Uint32 pixel = 0;
        for (const Channel& channel : channels) {
            const double sum = static_cast<double>(share) * *above++ +
                               static_cast<double>(whole - share) * *below++;
            pixel |= static_cast<Uint32>(sum * inverse + bias) << channel.shift;
        }
        std::memcpy(to + column * bytesPerPixel, &pixel, static_cast<std::size_t>(bytesPerPixel));
    }
}

#ifdef __SSE2__
void AreaBlend::mixBytesAcross(const Uint16* row, const Uint32* colors, int from, int to,
                               MixedRow& mixed) const {
    const int whole = axis.whole();
    const int count = to - from;
    mixed.bytes.resize(static_cast<std::size_t>(count + 1) * 4);
    const __m128i zero = _mm_setzero_si128();
    const auto colorAt = [&](int column, bool next) {
        const int x = axis.first(column) + (next && axis.share(column) < whole ? 1 : 0);
        return static_cast<int>(colors[row[x]]);
    };
    // Two columns a vector; an odd last column is mixed with its
    // neighbour's lanes empty, and only its own stored.
    for (int index = 0; index < count; index += 2) {
        const int column = from + index;
        const bool pair = index + 1 < count;
        const __m128i first = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, pair ? colorAt(column + 1, false) : 0, colorAt(column, false)),
            zero);
        const __m128i next = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, pair ? colorAt(column + 1, true) : 0, colorAt(column, true)), zero);
        const auto* shares = reinterpret_cast<const __m128i*>(&sharesAcross[column]);
        const auto* rests = reinterpret_cast<const __m128i*>(&restsAcross[column]);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(&mixed.bytes[static_cast<std::size_t>(index) * 4]),
            _mm_add_epi16(_mm_mullo_epi16(first, _mm_loadu_si128(shares)),
                          _mm_mullo_epi16(next, _mm_loadu_si128(rests))));
    }
}

void AreaBlend::mixBytesDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                             uint8_t* to) const {
    const int whole = axis.whole();
    const __m128i down = _mm_set1_epi16(static_cast<short>(share));
    const __m128i up = _mm_set1_epi16(static_cast<short>(whole - share));
    const __m128i half = _mm_set1_epi16(static_cast<short>(whole * whole / 2));
    const __m128i shift = _mm_cvtsi32_si128(roundingShift);
    const auto mixTwo = [&](int column) {
        const auto* above = reinterpret_cast<const __m128i*>(&upper.bytes[column * 4]);
        const auto* below = reinterpret_cast<const __m128i*>(&lower.bytes[column * 4]);
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_loadu_si128(above), down),
                                        _mm_mullo_epi16(_mm_loadu_si128(below), up)),
                          half);
        return _mm_srl_epi16(sum, shift);
    };
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column * 4),
                         _mm_packus_epi16(mixTwo(column), mixTwo(column + 2)));
    }
    for (; column < count; ++column) {
        const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(mixTwo(column), mixTwo(column)));
        std::memcpy(to + column * 4, &pixel, 4);
    }
}
#else
void AreaBlend::mixBytesAcross(const Uint16*, const Uint32*, int, int, MixedRow&) const {}
void AreaBlend::mixBytesDown(const MixedRow&, const MixedRow&, int, int, uint8_t*) const {}
#endif
