// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "render/surface_access.h"
#include "render/surface_ptr.h"

namespace {

constexpr int allValuesSide = 256;
constexpr int chunksPerRow = frameSide / frameChunk;

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
    const int bytes = surface.format->BytesPerPixel;
    const auto* at = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * bytes;
    Uint32 value = 0;
    std::memcpy(&value, at, bytes);
    return value;
}

// Every 16-bit value once, converted by SDL's own blitter: the same one that
// carries a 16-bit window onto a display of another depth.
std::vector<Uint32> colorTable(const SDL_PixelFormat& target) {
    SurfacePtr all(SDL_CreateRGBSurface(SDL_SWSURFACE, allValuesSide, allValuesSide, frameDepth,
                                        frameRedMask, frameGreenMask, frameBlueMask, 0));
    if (!all) {
        return {};
    }
    for (int y = 0; y < allValuesSide; ++y) {
        auto* row = reinterpret_cast<Uint16*>(static_cast<uint8_t*>(all->pixels) + y * all->pitch);
        for (int x = 0; x < allValuesSide; ++x) {
            row[x] = static_cast<Uint16>(y * allValuesSide + x);
        }
    }
    SDL_PixelFormat format = target;
    SurfacePtr converted(SDL_ConvertSurface(all.get(), &format, SDL_SWSURFACE));
    if (!converted) {
        return {};
    }
    std::vector<Uint32> colors(allValuesSide * allValuesSide);
    withPixels(converted.get(), [&] {
        for (std::size_t value = 0; value < colors.size(); ++value) {
            colors[value] = pixelAt(*converted, static_cast<int>(value % allValuesSide),
                                    static_cast<int>(value / allValuesSide));
        }
    });
    return colors;
}

#ifdef __SSE2__
// Which of four pixels each lane of the `Vector`th vector of their
// widened run repeats. A constant rather than a function's result: the
// shuffle takes only an immediate, and without optimisation g++ does not
// work out a constexpr call where no constant is required of it.
template <int Scale, int Vector>
constexpr int spreadLanes = _MM_SHUFFLE((4 * Vector + 3) / Scale, (4 * Vector + 2) / Scale,
                                        (4 * Vector + 1) / Scale, (4 * Vector) / Scale);

template <int Scale, int... Vector>
void storeSpread(__m128i four, __m128i* to, std::integer_sequence<int, Vector...>) {
    (_mm_storeu_si128(to + Vector, _mm_shuffle_epi32(four, (spreadLanes<Scale, Vector>))), ...);
}

// Four 32-bit pixels widened in a register and stored as `Scale` whole
// vectors: at scale 3 three stores where one pixel at a time takes twelve.
// Returns how many pixels it widened.
template <int Scale>
int widenFours(const Uint16* from, int count, Uint32* to, const Uint32* colors) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_set_epi32(
            static_cast<int>(colors[from[x + 3]]), static_cast<int>(colors[from[x + 2]]),
            static_cast<int>(colors[from[x + 1]]), static_cast<int>(colors[from[x]]));
        storeSpread<Scale>(four, reinterpret_cast<__m128i*>(to + x * Scale),
                           std::make_integer_sequence<int, Scale>());
    }
    return x;
}
#endif

// Frame pixels, each `Scale` times over: four at a time in a vector register
// where the processor has one for 32-bit pixels, the rest one by one. Scale
// is a constant so that the compiler unrolls the loops.
template <typename Pixel, int Scale>
void widen(const Uint16* from, int count, Pixel* to, const Uint32* colors) {
    int x = 0;
#ifdef __SSE2__
    if constexpr (sizeof(Pixel) == 4) {
        x = widenFours<Scale>(from, count, to, colors);
    }
#endif
    for (; x < count; ++x) {
        const auto color = static_cast<Pixel>(colors[from[x]]);
        for (int copy = 0; copy < Scale; ++copy) {
            to[x * Scale + copy] = color;
        }
    }
}

// Any whole scale, pixel by pixel: the scales beyond 4 that full screen
// takes on the largest displays.
template <typename Pixel>
void widenAnyScale(const Uint16* from, int count, Pixel* to, const Uint32* colors, int scale) {
    for (int x = 0; x < count; ++x) {
        std::fill_n(to + x * scale, scale, static_cast<Pixel>(colors[from[x]]));
    }
}

// Scales 1 to 4, which windows take, unrolled; any larger one pixel by pixel.
template <typename Pixel>
void widenAtScale(const Uint16* from, int count, uint8_t* to, const Uint32* colors, int scale) {
    auto* pixels = reinterpret_cast<Pixel*>(to);
    switch (scale) {
        case 1:
            widen<Pixel, 1>(from, count, pixels, colors);
            return;
        case 2:
            widen<Pixel, 2>(from, count, pixels, colors);
            return;
        case 3:
            widen<Pixel, 3>(from, count, pixels, colors);
            return;
        case 4:
            widen<Pixel, 4>(from, count, pixels, colors);
            return;
        default:
            widenAnyScale<Pixel>(from, count, pixels, colors, scale);
            return;
    }
}

// Pixels of one or three bytes, which no display of today asks for.
void widenBytewise(const Uint16* from, int count, uint8_t* to, const Uint32* colors, int scale,
                   int bytes) {
    for (int x = 0; x < count; ++x) {
        for (int copy = 0; copy < scale; ++copy) {
            std::memcpy(to + (x * scale + copy) * bytes, &colors[from[x]], bytes);
        }
    }
}

// A stretch of the frame against the one shown before, in place: a call
// to memcmp a stretch costs as much as the comparing, and the browser's C
// library compares memory a byte at a time. Eight bytes at a time where
// the processor has no vector registers.
bool sameStretch(const Uint16* stretch, const Uint16* before) {
#ifdef __SSE2__
    __m128i same = _mm_set1_epi8(-1);
    for (int x = 0; x < frameChunk; x += 8) {
        same = _mm_and_si128(
            same, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(stretch + x)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x))));
    }
    return _mm_movemask_epi8(same) == 0xFFFF;
#elif defined(__wasm_simd128__)
    v128_t differing = wasm_i64x2_const(0, 0);
    for (int x = 0; x < frameChunk; x += 8) {
        differing = wasm_v128_or(
            differing, wasm_v128_xor(wasm_v128_load(stretch + x), wasm_v128_load(before + x)));
    }
    return !wasm_v128_any_true(differing);
#else
    constexpr int words = frameChunk * sizeof(Uint16) / sizeof(uint64_t);
    uint64_t differing = 0;
    for (int word = 0; word < words; ++word) {
        uint64_t left = 0;
        uint64_t right = 0;
        std::memcpy(&left, stretch + word * 4, sizeof left);
        std::memcpy(&right, before + word * 4, sizeof right);
        differing |= left ^ right;
    }
    return differing == 0;
#endif
}

// The pixels of a stretch that differ from the one shown before, a bit
// each from the stretch's first: read again only where the stretch is
// known to have changed, to find where in it.
uint32_t changedPixels(const Uint16* stretch, const Uint16* before) {
    static_assert(frameChunk == 32, "a stretch's pixels fit one bit each");
#ifdef __SSE2__
    uint32_t same = 0;
    for (int x = 0; x < frameChunk; x += 16) {
        const auto load = [](const Uint16* pixels) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        };
        const __m128i low = _mm_cmpeq_epi16(load(stretch + x), load(before + x));
        const __m128i high = _mm_cmpeq_epi16(load(stretch + x + 8), load(before + x + 8));
        same |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high))) << x;
    }
    return ~same;
#elif defined(__wasm_simd128__)
    uint32_t changed = 0;
    for (int x = 0; x < frameChunk; x += 8) {
        changed |= wasm_i16x8_bitmask(
                       wasm_i16x8_ne(wasm_v128_load(stretch + x), wasm_v128_load(before + x)))
                   << x;
    }
    return changed;
#else
    uint32_t changed = 0;
    for (int x = 0; x < frameChunk; ++x) {
        changed |= static_cast<uint32_t>(stretch[x] != before[x]) << x;
    }
    return changed;
#endif
}

}  // namespace

FrameScaler::FrameScaler(const SDL_PixelFormat& target, int side, int left, int top,
                         AreaBlend::Widest widest)
    : scaledSide(side), factor(side % frameSide == 0 ? side / frameSide : 0), left(left), top(top) {
    if (side < shortestScaledSide || side > longestScaledSide) {
        return;
    }
    colors = colorTable(target);
    if (factor == 0) {
        blend.emplace(target, side, colors.data(), widest);
    }
}

// Most of a frame is the frame before: a piece moves, the glow's rings
// change colour. Only the stretches of frameChunk pixels that changed since
// the frame last shown are widened, and each is copied down the other rows
// of its squares; the rest of the window already shows them.
std::vector<SDL_Rect> FrameScaler::show(const SDL_Surface& frame, SDL_Surface& target) {
    if (!usable()) {
        return {};
    }
    const bool whole = shown.empty();
    shown.resize(static_cast<std::size_t>(frameSide * frameSide));
    Bands bands;
    GrowingRects blended;
    withPixels(&target, [&] {
        for (int y = 0; y < frameSide; ++y) {
            showRow(frameRow(frame, y), y, whole, target, bands);
            if (blend && y % frameChunk == frameChunk - 1) {
                blendBand(frame, target, y / frameChunk, blended);
            }
        }
    });
    return blend ? blended.rects() : changedRects(bands);
}

// The row's changed stretches are found first, in one pass; runs of them
// side by side are then widened and copied down as one. Mixed frames are
// only noted, and mixed a band at a time once the band is read.
void FrameScaler::showRow(const Uint16* row, int y, bool whole, SDL_Surface& target, Bands& bands) {
    const Uint16* before = &shown[static_cast<std::size_t>(y * frameSide)];
    Band changed;
    for (int chunk = 0; chunk < chunksPerRow; ++chunk) {
        const int x = chunk * frameChunk;
        changed.changed |= static_cast<uint32_t>(whole || !sameStretch(row + x, before + x))
                           << chunk;
    }
    if (blend) {
        boxChanges(row, y, whole, changed);
    }
    changed.forEachRun([&](int first, int end) { showRun(row, y, first, end, target); });
    bands.bands[y / frameChunk].changed |= changed.changed;
}

// Where in each changed stretch the row changed, found before the row is
// kept as shown: the glow's sides change in 20 columns of their stretches
// of 32, its top and bottom in 20 rows of their bands.
void FrameScaler::boxChanges(const Uint16* row, int y, bool whole, const Band& changed) {
    changes.rows[static_cast<std::size_t>(y % frameChunk)] = changed.changed;
    if (whole) {
        changes.wide |= changed.changed;
        return;
    }
    const Uint16* before = &shown[static_cast<std::size_t>(y * frameSide)];
    for (uint32_t narrow = changed.changed & ~changes.wide; narrow != 0; narrow &= narrow - 1) {
        const int chunk = __builtin_ctz(narrow);
        const int x = chunk * frameChunk;
        const uint32_t pixels = changedPixels(row + x, before + x);
        Box& box = changes.boxes[static_cast<std::size_t>(chunk)];
        box.left = std::min(box.left, x + __builtin_ctz(pixels));
        box.right = std::max(box.right, x + frameChunk - __builtin_clz(pixels));
        if (box.left == x && box.right == x + frameChunk) {
            changes.wide |= uint32_t{1} << chunk;
        }
    }
}

// Each box from the first row of the band its stretch changed in to the
// last: a look down from the top and up from the bottom, each ended as soon
// as every changed stretch is found.
void FrameScaler::boxRows(int band) {
    uint32_t changed = 0;
    for (const uint32_t row : changes.rows) {
        changed |= row;
    }
    const auto findEdge = [&](int firstRow, int step, auto mark) {
        uint32_t unseen = changed;
        for (int row = firstRow; unseen != 0; row += step) {
            const uint32_t stretches = changes.rows[static_cast<std::size_t>(row)];
            for (uint32_t found = stretches & unseen; found != 0; found &= found - 1) {
                mark(changes.boxes[static_cast<std::size_t>(__builtin_ctz(found))],
                     band * frameChunk + row);
            }
            unseen &= ~stretches;
        }
    };
    findEdge(0, 1, [](Box& box, int y) { box.top = y; });
    findEdge(frameChunk - 1, -1, [](Box& box, int y) { box.bottom = y + 1; });
    for (uint32_t wide = changes.wide; wide != 0; wide &= wide - 1) {
        const int chunk = __builtin_ctz(wide);
        changes.boxes[static_cast<std::size_t>(chunk)].left = chunk * frameChunk;
        changes.boxes[static_cast<std::size_t>(chunk)].right = (chunk + 1) * frameChunk;
    }
}

void FrameScaler::showRun(const Uint16* row, int y, int firstChunk, int endChunk,
                          SDL_Surface& target) {
    const int x = firstChunk * frameChunk;
    const int count = (endChunk - firstChunk) * frameChunk;
    std::memcpy(&shown[static_cast<std::size_t>(y * frameSide + x)], row + x,
                count * sizeof(Uint16));
    if (blend) {
        return;
    }
    const int bytes = target.format->BytesPerPixel;
    uint8_t* to = static_cast<uint8_t*>(target.pixels) + (top + y * factor) * target.pitch +
                  (left + x * factor) * bytes;
    if (bytes == 4) {
        widenAtScale<Uint32>(row + x, count, to, colors.data(), factor);
    } else if (bytes == 2) {
        widenAtScale<Uint16>(row + x, count, to, colors.data(), factor);
    } else {
        widenBytewise(row + x, count, to, colors.data(), factor, bytes);
    }
    const std::size_t runBytes = static_cast<std::size_t>(count * factor * bytes);
    for (int copy = 1; copy < factor; ++copy) {
        std::memcpy(to + copy * target.pitch, to, runBytes);
    }
}

// One rectangle for each run of changed stretches in a band, grown down
// over the bands below that changed in the same stretches.
std::vector<SDL_Rect> FrameScaler::changedRects(const Bands& bands) const {
    GrowingRects rects;
    const int side = frameChunk * factor;
    for (int band = 0; band < chunksPerRow; ++band) {
        rects.nextBand();
        bands.bands[band].forEachRun([&](int first, int end) {
            rects.add({static_cast<Sint16>(left + first * side),
                       static_cast<Sint16>(top + band * side),
                       static_cast<Uint16>((end - first) * side), static_cast<Uint16>(side)});
        });
    }
    return rects.rects();
}

// A screen pixel on the edge of what changed mixes frame pixels on both
// sides of it: each box of changes in a band is mixed again over every
// screen pixel that touches it, read from the whole new frame. Boxes side
// by side over the same rows, as the glow's top across the window's right
// half, are mixed as one; boxes apart stay apart, so that the glow's two
// sides do not mix the well between them again. A band is mixed as soon as
// it is compared, while its rows are still at hand in the cache.
void FrameScaler::blendBand(const SDL_Surface& frame, SDL_Surface& target, int band,
                            GrowingRects& blended) {
    boxRows(band);
    std::vector<Box> joined;
    for (const Box& box : changes.boxes) {
        if (box.empty()) {
            continue;
        }
        if (!joined.empty() && joined.back().right == box.left && joined.back().top == box.top &&
            joined.back().bottom == box.bottom) {
            joined.back().right = box.right;
        } else {
            joined.push_back(box);
        }
    }
    changes = BandChanges{};
    const AxisCover& cover = blend->cover();
    std::vector<SDL_Rect> areas;
    for (const Box& box : joined) {
        const int x = cover.screenBegin(box.left);
        const int y = cover.screenBegin(box.top);
        areas.push_back({static_cast<Sint16>(x), static_cast<Sint16>(y),
                         static_cast<Uint16>(cover.screenEnd(box.right) - x),
                         static_cast<Uint16>(cover.screenEnd(box.bottom) - y)});
    }
    blend->draw(frame, target, left, top, areas);
    blended.nextBand();
    for (const SDL_Rect& area : areas) {
        blended.add({static_cast<Sint16>(left + area.x), static_cast<Sint16>(top + area.y), area.w,
                     area.h});
    }
}
