// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/channel_widening.h"

#include <algorithm>

#include "render/frame_scaler.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int frameValues = 1 << frameDepth;
// Red, green and blue of a frame pixel: their first bit and their width.
constexpr int channelShifts[] = {11, 5, 0};
constexpr int channelBits[] = {5, 6, 5};

// Channel `index` of a frame pixel at the top of a 16-bit lane, so that the
// high half of its product with the multiplier is the byte it widens to.
uint16_t atTop(int index, uint32_t value) {
    const uint32_t mask = (1u << channelBits[index]) - 1;
    return static_cast<uint16_t>(((value >> channelShifts[index]) & mask)
                                 << (16 - channelBits[index]));
}

// The byte channel of each colour at the channel's brightest, the rest
// black: the multipliers that give it there are few, and the one that gives
// every other brightness too is the channel's.
int multiplierFor(int index, Uint32 mask, const Uint32* colors) {
    const int brightest = (1 << channelBits[index]) - 1;
    const int shift = __builtin_ctz(mask);
    const auto byteOf = [&](int level) {
        return static_cast<uint32_t>((colors[level << channelShifts[index]] & mask) >> shift);
    };
    const uint32_t top = atTop(index, static_cast<uint32_t>(brightest) << channelShifts[index]);
    const uint32_t least = (byteOf(brightest) << 16) / top;
    for (uint32_t multiplier = least; multiplier <= least + 2 && multiplier < 65536; ++multiplier) {
        bool all = true;
        for (int level = 0; level <= brightest && all; ++level) {
            const uint32_t lane =
                atTop(index, static_cast<uint32_t>(level) << channelShifts[index]);
            all = (lane * multiplier) >> 16 == byteOf(level);
        }
        if (all) {
            return static_cast<int>(multiplier);
        }
    }
    return -1;
}

bool isByte(Uint32 mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

}  // namespace

bool hasByteChannels(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && isByte(format.Rmask) && isByte(format.Gmask) &&
           isByte(format.Bmask) &&
           __builtin_popcount(format.Rmask | format.Gmask | format.Bmask) == 24;
}

ChannelWidening::ChannelWidening(const SDL_PixelFormat& target, const Uint32* colors) {
    if (!hasByteChannels(target)) {
        return;
    }
    const Uint32 masks[] = {target.Rmask, target.Gmask, target.Bmask};
    for (int index = 0; index < 3; ++index) {
        const int multiplier = multiplierFor(index, masks[index], colors);
        if (multiplier < 0) {
            return;
        }
        const bool high = masks[index] > 0xFFFFu;
        const int byteShift = __builtin_ctz(masks[index]) % 16;
        channels[static_cast<std::size_t>(index)] = {
            static_cast<uint16_t>(multiplier), static_cast<uint16_t>(high ? 0 : 1 << byteShift),
            static_cast<uint16_t>(high ? 1 << byteShift : 0)};
    }
    rest = colors[0] & ~(masks[0] | masks[1] | masks[2]);
    fits = true;
    for (int value = 0; value < frameValues && fits; ++value) {
        fits = widenOne(static_cast<Uint16>(value)) == colors[value];
    }
    for (std::size_t index = 0; index < channels.size(); ++index) {
        multipliers[index].lanes.fill(channels[index].multiplier);
        lows[index].lanes.fill(channels[index].low);
        highs[index].lanes.fill(channels[index].high);
    }
    restLow.lanes.fill(static_cast<uint16_t>(rest));
    restHigh.lanes.fill(static_cast<uint16_t>(rest >> 16));
}

Uint32 ChannelWidening::widenOne(Uint16 value) const {
    Uint32 pixel = rest;
    for (int index = 0; index < 3; ++index) {
        const Channel& channel = channels[static_cast<std::size_t>(index)];
        const uint32_t byte = (atTop(index, value) * uint32_t{channel.multiplier}) >> 16;
        pixel |= (byte * channel.low) | (byte * channel.high) << 16;
    }
    return pixel;
}

// Each channel widened in 16-bit lanes, then multiplied into its place in
// the low and the high half of the pixels: the bytes do not overlap, so
// adding them puts them side by side. The last few pixels of a row go
// through the lanes too, as the glow's narrow stretches end in them on most
// rows: with the eight before them widened again, or from a copy where the
// row is shorter than eight.
void ChannelWidening::widen(const Uint16* from, int count, Uint32* to) const {
#ifdef __SSE2__
    const auto load = [](const Eightfold& eight) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(eight.lanes.data()));
    };
    const __m128i redMask = _mm_set1_epi16(static_cast<short>(frameRedMask));
    const __m128i greenMask = _mm_set1_epi16(static_cast<short>(frameGreenMask));
    const auto widenEight = [&](const Uint16* eight, Uint32* pixels) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(eight));
        const __m128i tops[] = {_mm_and_si128(values, redMask),
                                _mm_slli_epi16(_mm_and_si128(values, greenMask), 5),
                                _mm_slli_epi16(values, 11)};
        __m128i low = load(restLow);
        __m128i high = load(restHigh);
        for (std::size_t index = 0; index < channels.size(); ++index) {
            const __m128i byte = _mm_mulhi_epu16(tops[index], load(multipliers[index]));
            low = _mm_add_epi16(low, _mm_mullo_epi16(byte, load(lows[index])));
            high = _mm_add_epi16(high, _mm_mullo_epi16(byte, load(highs[index])));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4), _mm_unpackhi_epi16(low, high));
    };
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        widenEight(from + x, to + x);
    }
    if (x < count && count >= 8) {
        widenEight(from + count - 8, to + count - 8);
    } else if (x < count) {
        Uint16 values[8] = {};
        Uint32 pixels[8];
        std::copy(from + x, from + count, values);
        widenEight(values, pixels);
        std::copy(pixels, pixels + (count - x), to + x);
    }
#else
    for (int x = 0; x < count; ++x) {
        to[x] = widenOne(from[x]);
    }
#endif
}
