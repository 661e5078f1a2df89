// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/area_blend.h"

#include <algorithm>
#include <cstring>

#include "render/alike_columns.h"
#include "render/area_blend_avx2.h"
#include "render/frame_scaler.h"
#include "render/surface_access.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace {

#ifdef __SSE2__
// The shares of the byte lanes' products, in 16ths at most, keep a mixed
// channel within 16 bits: 255 × 16 × 16 = 65280.
constexpr int finestByteShare = 16;
#endif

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

// Whether two stretches of frame pixels are alike: every pair of a block
// is compared, so that the compiler takes them a vector at a time, where
// the browser's C library compares memory a byte at a time; the first
// block apart ends it, as most rows of a frame unlike itself everywhere
// are apart in their first pixels.
bool alikePixels(const Uint16* one, const Uint16* other, int count) {
    constexpr int block = 16;
    for (int x = 0; x < count; x += block) {
        Uint16 differing = 0;
        for (int pair = x; pair < std::min(x + block, count); ++pair) {
            differing |= static_cast<Uint16>(one[pair] ^ other[pair]);
        }
        if (differing != 0) {
            return false;
        }
    }
    return true;
}

// Frame rows read from the top of an area down, each compared with the one
// above it where the area's columns read them: a screen row whose frame
// rows are all alike with those of the screen row above it mixes to the
// same pixels, whatever its shares, and is a copy of that row. Most of the
// frame is rows like the one above it: the glow's sides, a block's inside,
// the black.
class AlikeRows {
  public:
    AlikeRows(const SDL_Surface& frame, int first, int end, int top)
        : frame(frame), first(first), end(end), alikeFrom(top), compared(top) {}

    // Whether the frame rows from `above` to `last` are alike.
    bool sameSince(int above, int last) {
        for (; compared < last; ++compared) {
            if (!alikePixels(frameRow(frame, compared) + first,
                             frameRow(frame, compared + 1) + first, end - first)) {
                alikeFrom = compared + 1;
            }
        }
        return alikeFrom <= above;
    }

  private:
    const SDL_Surface& frame;
    int first;  // the frame columns compared
    int end;
    int alikeFrom;  // the first of the rows alike up to the last compared
    int compared;
};

}  // namespace

AreaBlend::Widest AreaBlend::processorsWidest() {
    return processorHasAvx2() ? Widest::avx2 : Widest::sse2;
}

AreaBlend::AreaBlend(const SDL_PixelFormat& target, int side, const Uint32* targetColors,
                     Widest widest)
    : palette(target, targetColors),
      axis(side),
      colors(palette.usable() ? palette.colors() : targetColors),
      widening(formatToMix(target), colors),
      halves(colors),
      bytesPerPixel(formatToMix(target).BytesPerPixel) {
    const SDL_PixelFormat& mixing = formatToMix(target);
    const Uint32 pixelBits =
        bytesPerPixel == 4 ? 0xFFFFFFFFu : (Uint32{1} << (8 * bytesPerPixel)) - 1;
    const Uint32 masks[] = {mixing.Rmask, mixing.Gmask, mixing.Bmask,
                            pixelBits & ~(mixing.Rmask | mixing.Gmask | mixing.Bmask)};
    // A channel the target has no bits for, as 5-6-5 has no fourth, is
    // left out of the mixing.
    for (const Uint32 mask : masks) {
        if (mask != 0) {
            channels.push_back({mask, __builtin_ctz(mask)});
        }
    }
    const int whole = axis.whole();
    if (side < frameSide) {
        lanes = Lanes::narrow;
        return;
    }
    // Vector lanes mix all four bytes of a pixel alike: they serve where
    // red, green and blue are three different bytes and the fourth, the
    // rest, is a byte channel too.
#ifdef __SSE2__
    if (hasByteChannels(mixing)) {
        const bool fine = (whole & (whole - 1)) == 0 && whole <= finestByteShare;
        lanes = fine ? Lanes::bytes : Lanes::doubles;
    }
#endif
    const bool wide = widest == Widest::avx2 && processorsWidest() == Widest::avx2;
    if (wide && lanes == Lanes::bytes) {
        lanes = Lanes::wideBytes;
    } else if (wide && lanes == Lanes::doubles) {
        lanes = Lanes::wideDoubles;
    }
    if (lanes == Lanes::bytes || lanes == Lanes::wideBytes) {
        roundingShift = 2 * log2Of(whole);
    }
    if (lanes == Lanes::wideBytes) {
        makeWideByteTables(side);
    }
    if (lanes == Lanes::bytes) {
        // One more column than the frame has, so that two columns load as
        // one vector at the last.
        sharesAcross.resize(static_cast<std::size_t>(side) + 1);
        for (int column = 0; column < side; ++column) {
            sharesAcross[static_cast<std::size_t>(column)] = fourLanes(axis.share(column));
        }
    }
    if (lanes == Lanes::doubles || lanes == Lanes::wideDoubles) {
        pairedShares.resize(static_cast<std::size_t>(side) * 8);
        for (std::size_t lane = 0; lane < pairedShares.size(); lane += 2) {
            const int share = axis.share(static_cast<int>(lane / 8));
            pairedShares[lane] = static_cast<uint16_t>(share);
            pairedShares[lane + 1] = static_cast<uint16_t>(whole - share);
        }
    }
}

// A target of palette entries has its entries' colours mixed; any other,
// its own channels.
const SDL_PixelFormat& AreaBlend::formatToMix(const SDL_PixelFormat& target) const {
    return palette.usable() ? palette.mixingFormat() : target;
}

// Frame rows are mixed across once each and kept while the screen rows
// below, or those of the next area, need them: two at a time, the one least recently asked for
// given up first.
AreaBlend::MixedRow& AreaBlend::mixedRow(const SDL_Surface& frame, int y, int from, int to) {
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        if (rows[slot].y == y && rows[slot].from == from && rows[slot].to == to) {
            older = 1 - slot;
            return rows[slot];
        }
    }
    MixedRow& mixed = rows[older];
    older = 1 - older;
    mixed.y = y;
    mixed.from = from;
    mixed.to = to;
    // The frame pixels the columns cover, and one past them, whose share is
    // none where the last column lies inside the last frame pixel.
    const int first = axis.first(from);
    const int covered = lanes == Lanes::narrow ? axis.count(to - 1) : 1;
    const int end = std::min(axis.first(to - 1) + covered + 1, frameSide);
    const Uint16* row = frameRow(frame, y);
    // Past them, room for the widest lanes' loads of eight pixels.
    converted.resize(static_cast<std::size_t>(end - first + 7));
    if (widening.usable()) {
        widening.widen(row + first, end - first, converted.data());
    } else if (halves.usable()) {
        halves.convert(row + first, end - first, converted.data());
    } else {
        for (int x = first; x < end; ++x) {
            converted[static_cast<std::size_t>(x - first)] = colors[row[x]];
        }
    }
    std::fill(converted.begin() + (end - first), converted.end(), 0);
    switch (lanes) {
        case Lanes::bytes:
            mixBytesAcross(converted.data(), from, to, mixed);
            break;
        case Lanes::wideBytes:
            mixWideBytesAcross(converted.data(), from, to, mixed);
            break;
        case Lanes::doubles:
        case Lanes::wideDoubles:
            mixDoublesAcross(converted.data(), from, to, mixed);
            break;
        case Lanes::plain:
            mixAcross(converted.data(), from, to, mixed);
            break;
        case Lanes::narrow:
            mixNarrowAcross(converted.data(), from, to, mixed);
            break;
    }
    return mixed;
}

// Areas one above the other share the frame rows on their edge, and, as
// the bands of a frame changed everywhere do, often their columns: rows
// mixed for one area serve the next.
void AreaBlend::draw(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                     const std::vector<SDL_Rect>& areas) {
    rows[0].y = rows[1].y = -1;
    for (const SDL_Rect& area : areas) {
        drawArea(frame, target, left, top, area);
    }
}

// Runs of screen columns alike with the column left of them are filled
// with its pixels once it is mixed, every run in turn from the left.
void AreaBlend::drawArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                         const SDL_Rect& area) {
    for (const ColumnRun& run : columnRuns(frame, axis, area)) {
        const SDL_Rect part = {static_cast<Sint16>(run.from), area.y,
                               static_cast<Uint16>(run.to - run.from), area.h};
        if (run.copied) {
            copyLeftColumn(target, left, top, part);
        } else if (lanes == Lanes::narrow) {
            drawNarrowArea(frame, target, left, top, part);
        } else {
            drawMixedArea(frame, target, left, top, part);
        }
    }
}

void AreaBlend::copyLeftColumn(SDL_Surface& target, int left, int top, const SDL_Rect& area) const {
    const int bytes = target.format->BytesPerPixel;
    for (int screen = area.y; screen < area.y + area.h; ++screen) {
        uint8_t* row = static_cast<uint8_t*>(target.pixels) + (top + screen) * target.pitch +
                       (left + area.x) * bytes;
        if (bytes == 4) {
            Uint32 pixel;
            std::memcpy(&pixel, row - bytes, sizeof pixel);
            std::fill_n(reinterpret_cast<Uint32*>(row), area.w, pixel);
            continue;
        }
        for (int x = 0; x < area.w; ++x) {
            std::memcpy(row + x * bytes, row - bytes, static_cast<std::size_t>(bytes));
        }
    }
}

void AreaBlend::drawMixedArea(const SDL_Surface& frame, SDL_Surface& target, int left, int top,
                              const SDL_Rect& area) {
    const int from = area.x;
    const int to = area.x + area.w;
    AlikeRows alike{frame, axis.first(from), std::min(axis.first(to - 1) + 2, frameSide),
                    axis.first(area.y)};
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * target.format->BytesPerPixel;
    for (int screen = area.y; screen < area.y + area.h; ++screen) {
        const int y = axis.first(screen);
        const int share = axis.share(screen);
        uint8_t* row = static_cast<uint8_t*>(target.pixels) + (top + screen) * target.pitch +
                       (left + from) * target.format->BytesPerPixel;
        if (screen > area.y &&
            alike.sameSince(axis.first(screen - 1), share < axis.whole() ? y + 1 : y)) {
            std::memcpy(row, row - target.pitch, rowBytes);
            continue;
        }
        const MixedRow& upper = mixedRow(frame, y, from, to);
        const MixedRow& lower = share < axis.whole() ? mixedRow(frame, y + 1, from, to) : upper;
        mixRow(upper, lower, share, to - from, row);
    }
}

// A palette's row is mixed in colours first, then shown as its entries.
uint8_t* AreaBlend::rowToMixInto(int count, uint8_t* to) {
    if (!palette.usable()) {
        return to;
    }
    mixedColors.resize(static_cast<std::size_t>(count));
    return reinterpret_cast<uint8_t*>(mixedColors.data());
}

void AreaBlend::showMixedRow(int count, uint8_t* to) {
    if (palette.usable()) {
        palette.show(mixedColors.data(), count, to);
    }
}

void AreaBlend::mixRow(const MixedRow& upper, const MixedRow& lower, int share, int count,
                       uint8_t* to) {
    uint8_t* mixed = rowToMixInto(count, to);
    switch (lanes) {
        case Lanes::bytes:
            mixBytesDown(upper, lower, share, count, mixed);
            break;
        case Lanes::wideBytes:
            mixBytesDownAvx2(upper.bytes.data(), lower.bytes.data(), share, roundingShift / 2,
                             count, mixed);
            break;
        case Lanes::doubles:
        case Lanes::wideDoubles:
            mixDoublesDown(upper, lower, share, count, mixed);
            break;
        case Lanes::plain:
        case Lanes::narrow:
            mixDown(upper, lower, share, count, mixed);
            break;
    }
    showMixedRow(count, to);
}

// Four columns from column j on lie within eight frame pixels from j's
// first, as a screen pixel is no narrower than a frame pixel. Past the last
// column the tables go on with columns that repeat it, for the lanes a last
// step mixes in vain.
void AreaBlend::makeWideByteTables(int side) {
    const auto column = [&](int index) { return std::min(index, side - 1); };
    pairIndices.resize(static_cast<std::size_t>(side) * 8);
    byteShares.resize(static_cast<std::size_t>(side + 3) * 8);
    for (int index = 0; index < side + 3; ++index) {
        for (int channel = 0; channel < 4; ++channel) {
            const int share = axis.share(column(index));
            byteShares[static_cast<std::size_t>(index * 8 + 2 * channel)] =
                static_cast<int8_t>(share);
            byteShares[static_cast<std::size_t>(index * 8 + 2 * channel + 1)] =
                static_cast<int8_t>(axis.whole() - share);
        }
    }
    for (int index = 0; index < side; ++index) {
        for (int pair = 0; pair < 4; ++pair) {
            const int offset = axis.first(column(index + pair)) - axis.first(index);
            pairIndices[static_cast<std::size_t>(index * 8 + 2 * pair)] =
                static_cast<uint8_t>(offset);
            pairIndices[static_cast<std::size_t>(index * 8 + 2 * pair + 1)] =
                static_cast<uint8_t>(offset + 1);
        }
    }
}

void AreaBlend::mixWideBytesAcross(const Uint32* converted, int from, int to,
                                   MixedRow& mixed) const {
    const int count = to - from;
    mixed.bytes.resize(static_cast<std::size_t>(count + 8) * 4);
    mixBytesAcrossAvx2(converted - axis.first(from), axis.firsts() + from,
                       &pairIndices[static_cast<std::size_t>(from) * 8],
                       &byteShares[static_cast<std::size_t>(from) * 8], count, mixed.bytes.data());
}

void AreaBlend::mixAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const {
    const int whole = axis.whole();
    mixed.exact.resize(static_cast<std::size_t>(to - from) * channels.size());
    int32_t* out = mixed.exact.data();
    const int base = axis.first(from);
    for (int column = from; column < to; ++column) {
        const int x = axis.first(column) - base;
        const int share = axis.share(column);
        const Uint32 first = converted[x];
        const Uint32 next = converted[x + 1];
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
// Two columns a vector: each column's two frame pixels lie side by side in
// the converted row and load as one 64-bit half. Each lane is the next
// pixel's channel times whole() plus the difference times the first one's
// share, wrapping as the rows below do. An odd last column is mixed twice
// over, and only once stored.
void AreaBlend::mixBytesAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const {
    const int count = to - from;
    mixed.bytes.resize(static_cast<std::size_t>(count + 1) * 4);
    auto* out = reinterpret_cast<__m128i*>(mixed.bytes.data());
    const __m128i zero = _mm_setzero_si128();
    const int* firsts = axis.firsts() + from;
    const auto* shares = reinterpret_cast<const __m128i*>(&sharesAcross[from]);
    const __m128i toWhole = _mm_cvtsi32_si128(roundingShift / 2);
    const Uint32* row = converted - firsts[0];
    const auto pairAt = [&](int index) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + firsts[index]));
    };
    const auto mixTwo = [&](int index, int second) {
        const __m128i pairs = _mm_unpacklo_epi32(pairAt(index), pairAt(second));
        const __m128i first = _mm_unpacklo_epi8(pairs, zero);
        const __m128i next = _mm_unpackhi_epi8(pairs, zero);
        const int column = index / 2;
        _mm_storeu_si128(out + column,
                         _mm_add_epi16(_mm_sll_epi16(next, toWhole),
                                       _mm_mullo_epi16(_mm_sub_epi16(first, next),
                                                       _mm_loadu_si128(shares + column))));
    };
    int index = 0;
    for (; index + 2 <= count; index += 2) {
        mixTwo(index, index + 1);
    }
    if (index < count) {
        mixTwo(index, index);
    }
}

namespace {

// One screen row of byte lanes, two pixels a vector. A row inside one frame
// row is that row divided by whole(); one that straddles two takes
// lower × whole + (upper − lower) × share, in lanes that wrap at 2^16: the
// sum it comes to is below 2^16, so the wrapping leaves it exact.
template <bool Inside>
void storeMixedRow(const __m128i* above, const __m128i* below, int share, int wholeBits,
                   int roundingShift, int count, uint8_t* to) {
    const __m128i shares = _mm_set1_epi16(static_cast<short>(share));
    const __m128i toWhole = _mm_cvtsi32_si128(wholeBits);
    const int shift = Inside ? wholeBits : roundingShift;
    const __m128i half = _mm_set1_epi16(static_cast<short>((1 << shift) / 2));
    const __m128i down = _mm_cvtsi32_si128(shift);
    const auto mixTwo = [&](int column) {
        const __m128i top = _mm_loadu_si128(above + column / 2);
        if (Inside) {
            return _mm_srl_epi16(_mm_add_epi16(top, half), down);
        }
        const __m128i bottom = _mm_loadu_si128(below + column / 2);
        const __m128i mixed = _mm_add_epi16(_mm_sll_epi16(bottom, toWhole),
                                            _mm_mullo_epi16(_mm_sub_epi16(top, bottom), shares));
        return _mm_srl_epi16(_mm_add_epi16(mixed, half), down);
    };
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column * 4),
                         _mm_packus_epi16(mixTwo(column), mixTwo(column + 2)));
    }
    for (; column < count; column += 2) {
        const __m128i two = _mm_packus_epi16(mixTwo(column), _mm_setzero_si128());
        const int pixels = column + 1 < count ? 8 : 4;
        std::memcpy(to + column * 4, &two, static_cast<std::size_t>(pixels));
    }
}

}  // namespace

void AreaBlend::mixBytesDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                             uint8_t* to) const {
    const auto* above = reinterpret_cast<const __m128i*>(upper.bytes.data());
    const auto* below = reinterpret_cast<const __m128i*>(lower.bytes.data());
    const int wholeBits = roundingShift / 2;
    if (share == axis.whole()) {
        storeMixedRow<true>(above, below, share, wholeBits, roundingShift, count, to);
    } else {
        storeMixedRow<false>(above, below, share, wholeBits, roundingShift, count, to);
    }
}

// Each column's two frame pixels load as one 64-bit half; their bytes,
// interleaved, times the column's shares and summed pairwise give its four
// channels mixed across, exact in 32 bits (255 × 640 at most) and so in
// doubles.
void AreaBlend::mixDoublesAcross(const Uint32* converted, int from, int to, MixedRow& mixed) const {
    const int count = to - from;
    if (lanes == Lanes::wideDoubles) {
        mixed.exact.resize(static_cast<std::size_t>(count) * 4);
        mixDoublesAcrossAvx2(converted - axis.first(from), axis.firsts() + from,
                             &pairedShares[from * 8u], count, mixed.exact.data());
        return;
    }
    mixed.wide.resize(static_cast<std::size_t>(count) * 4);
    double* out = mixed.wide.data();
    const __m128i zero = _mm_setzero_si128();
    const int* firsts = axis.firsts() + from;
    const auto* shares = reinterpret_cast<const __m128i*>(&pairedShares[from * 8u]);
    const Uint32* row = converted - firsts[0];
    for (int index = 0; index < count; ++index) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + firsts[index]));
        const __m128i sideBySide =
            _mm_unpacklo_epi8(_mm_unpacklo_epi8(pair, _mm_srli_si128(pair, 4)), zero);
        const __m128i sums = _mm_madd_epi16(sideBySide, _mm_loadu_si128(shares + index));
        _mm_storeu_pd(out + 4 * index, _mm_cvtepi32_pd(sums));
        _mm_storeu_pd(out + 4 * index + 2, _mm_cvtepi32_pd(_mm_unpackhi_epi64(sums, sums)));
    }
}

namespace {

// Two doubles cut toward zero to whole numbers, in the low lanes. The
// browser's SSE2 converts lane by lane through the C library, slower there
// than all the rest of the mixing; WebAssembly's own conversion agrees
// with SSE2's on every mix, which lies between 0 and 256.
__m128i truncated(__m128d mixes) {
#ifdef __wasm_simd128__
    return (__m128i)wasm_i32x4_trunc_sat_f64x2_zero((v128_t)mixes);
#else
    return _mm_cvttpd_epi32(mixes);
#endif
}

// Four channels of one column, mixed down and rounded. The exact mix
// `sum` = share × above + (whole − share) × below is a whole number, so
// sum / whole()² + ½ lies on a step of 1 / (2 whole()²); the bias puts a
// quarter of a step more on it, which keeps the truncation on the right side
// of an exact half. The weights share / whole()² come rounded and each
// product and sum rounds again, but values below 2^9 lose under 2^-40 that
// way, far inside the quarter step (at least 2^-21 with whole() up to 640).
template <bool Inside>
__m128i roundedColumn(const double* above, const double* below, __m128d upperWeight,
                      __m128d lowerWeight, __m128d bias) {
    __m128d low = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(above), upperWeight), bias);
    __m128d high = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(above + 2), upperWeight), bias);
    if (!Inside) {
        low = _mm_add_pd(low, _mm_mul_pd(_mm_loadu_pd(below), lowerWeight));
        high = _mm_add_pd(high, _mm_mul_pd(_mm_loadu_pd(below + 2), lowerWeight));
    }
    return _mm_unpacklo_epi64(truncated(low), truncated(high));
}

// One screen row, four pixels a store. A row inside one frame row has no
// lower share to add.
template <bool Inside>
void storeDoublesRow(const double* above, const double* below, double upperWeight,
                     double lowerWeight, double bias, int count, uint8_t* to) {
    const __m128d upper = _mm_set1_pd(upperWeight);
    const __m128d lower = _mm_set1_pd(lowerWeight);
    const __m128d half = _mm_set1_pd(bias);
    const auto column = [&](int index) {
        return roundedColumn<Inside>(above + 4 * index, below + 4 * index, upper, lower, half);
    };
    int index = 0;
    for (; index + 4 <= count; index += 4) {
        const __m128i two = _mm_packs_epi32(column(index), column(index + 1));
        const __m128i next = _mm_packs_epi32(column(index + 2), column(index + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + index * 4), _mm_packus_epi16(two, next));
    }
    const __m128i zero = _mm_setzero_si128();
    for (; index < count; ++index) {
        const __m128i one = _mm_packus_epi16(_mm_packs_epi32(column(index), zero), zero);
        const int pixel = _mm_cvtsi128_si32(one);
        std::memcpy(to + index * 4, &pixel, sizeof pixel);
    }
}

}  // namespace

void AreaBlend::mixDoublesDown(const MixedRow& upper, const MixedRow& lower, int share, int count,
                               uint8_t* to) const {
    const int whole = axis.whole();
    const double area = static_cast<double>(whole) * whole;
    const double bias = 0.5 + 0.25 / area;
    const double upperWeight = share / area;
    const double lowerWeight = (whole - share) / area;
    if (lanes == Lanes::wideDoubles) {
        mixDoublesDownAvx2(upper.exact.data(), lower.exact.data(), upperWeight, lowerWeight, bias,
                           share == whole, count, to);
    } else if (share == whole) {
        storeDoublesRow<true>(upper.wide.data(), lower.wide.data(), upperWeight, lowerWeight, bias,
                              count, to);
    } else {
        storeDoublesRow<false>(upper.wide.data(), lower.wide.data(), upperWeight, lowerWeight, bias,
                               count, to);
    }
}
#else
void AreaBlend::mixBytesAcross(const Uint32*, int, int, MixedRow&) const {}
void AreaBlend::mixBytesDown(const MixedRow&, const MixedRow&, int, int, uint8_t*) const {}
void AreaBlend::mixDoublesAcross(const Uint32*, int, int, MixedRow&) const {}
void AreaBlend::mixDoublesDown(const MixedRow&, const MixedRow&, int, int, uint8_t*) const {}
#endif
