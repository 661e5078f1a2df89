// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/surface.h"

namespace {

constexpr int frameSize = 640;

// Windows of the depths displays give: the 32-bit pixels of a 24-bit X
// display, a 16-bit display's own 5-6-5, and the rarer 5-5-5 and packed
// 24-bit pixels.
const SurfaceFormat targets[] = {
    {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF},
    {"8-8-8 in 32 bits, blue first", 32, 0x0000FF, 0x00FF00, 0xFF0000},
    {"5-6-5", 16, 0xF800, 0x07E0, 0x001F},
    {"5-5-5", 15, 0x7C00, 0x03E0, 0x001F},
    {"packed 8-8-8", 24, 0xFF0000, 0x00FF00, 0x0000FF},
};

// Each target pixel against SDL's own conversion of the frame, pixel by
// pixel: inside the scaled frame the pixel of its square, outside untouched.
TEST(FrameScaler, EveryFramePixelIsASquareOfTheColourSdlGivesItOnTheTarget) {
    const SurfacePtr frame = randomFrame(3);
    constexpr Uint32 untouched = 0x5a;
    for (const SurfaceFormat& format : targets) {
        const SurfacePtr converted(
            SDL_ConvertSurface(frame.get(), makeSurface(format, 1, 1)->format, SDL_SWSURFACE));
        ASSERT_TRUE(converted) << format.name;
        for (int scale = 1; scale <= largestScale; ++scale) {
            const int left = 7;
            const int top = 3;
            const SurfacePtr target =
                makeSurface(format, frameSize * scale + 11, frameSize * scale + 5);
            SDL_FillRect(target.get(), nullptr, untouched);
            FrameScaler scaler(*target->format, scale, left, top);
            ASSERT_TRUE(scaler.usable());
            scaler.show(*frame, *target);
            int wrong = 0;
            for (int y = 0; y < target->h && wrong < 5; ++y) {
                for (int x = 0; x < target->w && wrong < 5; ++x) {
                    const bool inside = x >= left && y >= top && x < left + frameSize * scale &&
                                        y < top + frameSize * scale;
                    const Uint32 wanted =
                        inside ? pixelAt(converted.get(), (x - left) / scale, (y - top) / scale)
                               : untouched;
                    if (pixelAt(target.get(), x, y) != wanted) {
                        ADD_FAILURE() << format.name << " at scale " << scale << ": pixel (" << x
                                      << ", " << y << ")";
                        ++wrong;
                    }
                }
            }
        }
    }
}

// A scale the scaler cannot widen gets no scaler, rather than a squashed
// and striped frame: nothing is written and nothing is said to change.
TEST(FrameScaler, AScaleBeyondTheLargestOrBelowOneIsRefusedAndDrawsNothing) {
    const SurfacePtr frame = randomFrame(3);
    constexpr Uint32 untouched = 0x5a;
    constexpr int roomyScale = largestScale + 2;
    const SurfacePtr target =
        makeSurface(targets[0], frameSize * roomyScale, frameSize * roomyScale);
    const auto* pixels = static_cast<const Uint32*>(target->pixels);
    const auto* end = pixels + target->pitch / 4 * target->h;
    for (const int scale : {0, largestScale + 1, roomyScale}) {
        SDL_FillRect(target.get(), nullptr, untouched);
        FrameScaler scaler(*target->format, scale, 0, 0);
        EXPECT_FALSE(scaler.usable()) << "scale " << scale;
        EXPECT_TRUE(scaler.show(*frame, *target).empty()) << "scale " << scale;
        EXPECT_TRUE(std::all_of(pixels, end, [](Uint32 pixel) { return pixel == untouched; }))
            << "scale " << scale;
    }
}

// After the first frame only the stretches that changed are written, and
// the window then shows the new frame whole; the rectangles said to have
// changed are the bands with changes, from their first changed stretch to
// their last.
TEST(FrameScaler, ANewFrameChangesOnlyWhatChangedAndSaysWhere) {
    const SurfacePtr frame = randomFrame(3);
    const SurfaceFormat& format = targets[0];
    const int scale = 2;
    const SurfacePtr target = makeSurface(format, frameSize * scale, frameSize * scale);
    FrameScaler scaler(*target->format, scale, 0, 0);
    const std::vector<SDL_Rect> first = scaler.show(*frame, *target);
    ASSERT_EQ(first.size(), 20u) << "every band, whole, the first time";
    EXPECT_EQ(first[0].w, frameSize * scale);

    // Two pixels change: one in the first band's last stretch, one in band 7's
    // fourth; the rest of the window is left as it was.
    auto setPixel = [&](int x, int y) {
        auto* row =
            reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        row[x] = static_cast<Uint16>(row[x] ^ 0x0841);
    };
    setPixel(639, 0);
    setPixel(100, 7 * 32 + 31);
    constexpr Uint32 marker = 0x123456;
    *static_cast<Uint32*>(target->pixels) = marker;
    const std::vector<SDL_Rect> changed = scaler.show(*frame, *target);
    ASSERT_EQ(changed.size(), 2u);
    const SDL_Rect wanted[] = {{19 * 64, 0, 64, 64}, {3 * 64, 7 * 64, 64, 64}};
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(changed[index].x, wanted[index].x);
        EXPECT_EQ(changed[index].y, wanted[index].y);
        EXPECT_EQ(changed[index].w, wanted[index].w);
        EXPECT_EQ(changed[index].h, wanted[index].h);
    }
    EXPECT_EQ(pixelAt(target.get(), 0, 0), marker) << "an unchanged stretch is not written";
    *static_cast<Uint32*>(target->pixels) = pixelAt(target.get(), 1, 0);
    const SurfacePtr converted(SDL_ConvertSurface(frame.get(), target->format, SDL_SWSURFACE));
    for (int y = 0; y < target->h; ++y) {
        for (int x = 0; x < target->w; ++x) {
            ASSERT_EQ(pixelAt(target.get(), x, y), pixelAt(converted.get(), x / scale, y / scale))
                << x << ", " << y;
        }
    }
    EXPECT_TRUE(scaler.show(*frame, *target).empty()) << "the same frame again changes nothing";
}

}  // namespace
