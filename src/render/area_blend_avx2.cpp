// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/area_blend_avx2.h"

#include <algorithm>

#ifdef __SSE2__
#include <immintrin.h>

bool processorHasAvx2() {
    return __builtin_cpu_supports("avx2");
}

// Four columns a step from the eight frame pixels at the first one's: the
// permutation puts each column's two pixels side by side, the shuffle lays
// their channels beside each other, and one multiply-add a pair of bytes
// gives share × first + rest × next, at most 255 × 16, in each lane.
__attribute__((target("avx2"))) void mixBytesAcrossAvx2(const Uint32* row, const int* firsts,
                                                        const uint8_t* pairs, const int8_t* weights,
                                                        int count, uint16_t* out) {
    const __m256i channelBesideChannel =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    for (int column = 0; column < count; column += 4) {
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + firsts[column]));
        const __m256i paired = _mm256_permutevar8x32_epi32(
            pixels, _mm256_cvtepu8_epi32(
                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs + 8 * column))));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + 4 * column),
            _mm256_maddubs_epi16(
                _mm256_shuffle_epi8(paired, channelBesideChannel),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * column))));
    }
}

namespace {

// What a screen row's mixing down asks of every column: the upper frame
// row's share, and the shifts and half that round the sum.
struct RowMix {
    __m256i share;
    __m128i wholeBits;
    __m128i shift;
    __m256i half;
};

// Four columns mixed down and rounded, in 16-bit lanes that wrap: the sum
// they come to is below 2^16, so the wrapping leaves it exact.
template <bool Inside>
__attribute__((target("avx2"))) __m256i mixFourDown(const uint16_t* above, const uint16_t* below,
                                                    const RowMix& mix) {
    const __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above));
    if (Inside) {
        return _mm256_srl_epi16(_mm256_add_epi16(top, mix.half), mix.shift);
    }
    const __m256i bottom = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below));
    const __m256i mixed =
        _mm256_add_epi16(_mm256_sll_epi16(bottom, mix.wholeBits),
                         _mm256_mullo_epi16(_mm256_sub_epi16(top, bottom), mix.share));
    return _mm256_srl_epi16(_mm256_add_epi16(mixed, mix.half), mix.shift);
}

// Eight columns mixed down and packed to pixels: packing works within each
// 128-bit half, so the halves' 64-bit quarters come out as columns 0-1,
// 4-5, 2-3, 6-7 and are put back in order.
template <bool Inside>
__attribute__((target("avx2"))) __m256i mixEightDown(const uint16_t* above, const uint16_t* below,
                                                     const RowMix& mix) {
    const __m256i low = mixFourDown<Inside>(above, below, mix);
    const __m256i high = mixFourDown<Inside>(above + 16, below + 16, mix);
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
}

// The first `pixels` of eight, stored where the lanes' mask asks for them.
template <bool Inside>
__attribute__((target("avx2"))) void storeSome(const uint16_t* above, const uint16_t* below,
                                               const RowMix& mix, int pixels, uint8_t* to) {
    const __m256i wanted =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(pixels), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to), wanted,
                           mixEightDown<Inside>(above, below, mix));
}

// Eight pixels a store, each store on a whole 32 bytes of the row where its
// pixels are aligned on their own size: the few pixels before the first such
// and after the last are stored under a mask.
template <bool Inside>
__attribute__((target("avx2"))) void storeRowDown(const uint16_t* above, const uint16_t* below,
                                                  int share, int wholeBits, int count,
                                                  uint8_t* to) {
    const int shiftBits = Inside ? wholeBits : 2 * wholeBits;
    const RowMix mix = {_mm256_set1_epi16(static_cast<short>(share)), _mm_cvtsi32_si128(wholeBits),
                        _mm_cvtsi32_si128(shiftBits),
                        _mm256_set1_epi16(static_cast<short>((1 << shiftBits) / 2))};
    const auto misaligned = static_cast<int>(reinterpret_cast<uintptr_t>(to) % 32);
    int column = misaligned % 4 == 0 ? std::min(count, (32 - misaligned) % 32 / 4) : 0;
    if (column > 0) {
        storeSome<Inside>(above, below, mix, column, to);
    }
    for (; column + 8 <= count; column += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * column),
                            mixEightDown<Inside>(above + 4 * column, below + 4 * column, mix));
    }
    if (column < count) {
        storeSome<Inside>(above + 4 * column, below + 4 * column, mix, count - column,
                          to + 4 * column);
    }
}

}  // namespace

void mixBytesDownAvx2(const uint16_t* above, const uint16_t* below, int share, int wholeBits,
                      int count, uint8_t* to) {
    if (share == 1 << wholeBits) {
        storeRowDown<true>(above, below, share, wholeBits, count, to);
    } else {
        storeRowDown<false>(above, below, share, wholeBits, count, to);
    }
}

// Each column's two frame pixels load as one 64-bit half; the shuffle
// widens their bytes to 16 bits, channel beside channel, and one
// multiply-add a pair gives the column's four channels mixed across, exact
// in 32 bits. They are kept so, half the size of doubles, and made doubles
// only as they are mixed down.
__attribute__((target("avx2"))) void mixDoublesAcrossAvx2(const Uint32* row, const int* firsts,
                                                          const uint16_t* shares, int count,
                                                          int32_t* out) {
    const __m128i channelBesideChannel =
        _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    for (int column = 0; column < count; ++column) {
        const __m128i pair =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + firsts[column]));
        const __m128i sums =
            _mm_madd_epi16(_mm_shuffle_epi8(pair, channelBesideChannel),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(shares + 8 * column)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * column), sums);
    }
}

namespace {

// Four channels of one column mixed down and rounded, as AreaBlend's
// 128-bit lanes do it, product by product and sum by sum alike.
__attribute__((target("avx2"))) __m256d loadDoubles(const int32_t* sums) {
    return _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums)));
}

template <bool Inside>
__attribute__((target("avx2"))) __m128i roundedColumn(const int32_t* above, const int32_t* below,
                                                      __m256d upperWeight, __m256d lowerWeight,
                                                      __m256d bias) {
    __m256d channels = _mm256_add_pd(_mm256_mul_pd(loadDoubles(above), upperWeight), bias);
    if (!Inside) {
        channels = _mm256_add_pd(channels, _mm256_mul_pd(loadDoubles(below), lowerWeight));
    }
    return _mm256_cvttpd_epi32(channels);
}

template <bool Inside>
__attribute__((target("avx2"))) __m128i roundedFour(const int32_t* above, const int32_t* below,
                                                    __m256d upper, __m256d lower, __m256d half) {
    const __m128i two =
        _mm_packs_epi32(roundedColumn<Inside>(above, below, upper, lower, half),
                        roundedColumn<Inside>(above + 4, below + 4, upper, lower, half));
    const __m128i next =
        _mm_packs_epi32(roundedColumn<Inside>(above + 8, below + 8, upper, lower, half),
                        roundedColumn<Inside>(above + 12, below + 12, upper, lower, half));
    return _mm_packus_epi16(two, next);
}

// One screen row, four pixels a store, the last few one at a time.
template <bool Inside>
__attribute__((target("avx2"))) void storeDoublesRow(const int32_t* above, const int32_t* below,
                                                     double upperWeight, double lowerWeight,
                                                     double bias, int count, uint8_t* to) {
    const __m256d upper = _mm256_set1_pd(upperWeight);
    const __m256d lower = _mm256_set1_pd(lowerWeight);
    const __m256d half = _mm256_set1_pd(bias);
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + 4 * column),
            roundedFour<Inside>(above + 4 * column, below + 4 * column, upper, lower, half));
    }
    const __m128i zero = _mm_setzero_si128();
    for (; column < count; ++column) {
        const __m128i one = _mm_packus_epi16(
            _mm_packs_epi32(
                roundedColumn<Inside>(above + 4 * column, below + 4 * column, upper, lower, half),
                zero),
            zero);
        _mm_storeu_si32(to + 4 * column, one);
    }
}

}  // namespace

void mixDoublesDownAvx2(const int32_t* above, const int32_t* below, double upperWeight,
                        double lowerWeight, double bias, bool inside, int count, uint8_t* to) {
    if (inside) {
        storeDoublesRow<true>(above, below, upperWeight, lowerWeight, bias, count, to);
    } else {
        storeDoublesRow<false>(above, below, upperWeight, lowerWeight, bias, count, to);
    }
}
#else
bool processorHasAvx2() {
    return false;
}
void mixBytesAcrossAvx2(const Uint32*, const int*, const uint8_t*, const int8_t*, int, uint16_t*) {}
void mixBytesDownAvx2(const uint16_t*, const uint16_t*, int, int, int, uint8_t*) {}
void mixDoublesAcrossAvx2(const Uint32*, const int*, const uint16_t*, int, int32_t*) {}
void mixDoublesDownAvx2(const int32_t*, const int32_t*, double, double, double, bool, int,
                        uint8_t*) {}
#endif
