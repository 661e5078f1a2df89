// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/reference_area_scale.h"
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
// Scales 1 to 4 take the unrolled and vector widening, 6 (full screen on
// 3840 pixels) the plain one.
TEST(FrameScaler, EveryFramePixelIsASquareOfTheColourSdlGivesItOnTheTarget) {
    const SurfacePtr frame = randomFrame(3);
    constexpr Uint32 untouched = 0x5a;
    for (const SurfaceFormat& format : targets) {
        const SurfacePtr converted(
            SDL_ConvertSurface(frame.get(), makeSurface(format, 1, 1)->format, SDL_SWSURFACE));
        ASSERT_TRUE(converted) << format.name;
        for (const int scale : {1, 2, 3, 4, 6}) {
            const int left = 7;
            const int top = 3;
            const SurfacePtr target =
                makeSurface(format, frameSize * scale + 11, frameSize * scale + 5);
            SDL_FillRect(target.get(), nullptr, untouched);
            FrameScaler scaler(*target->format, frameSize * scale, left, top);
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

// A side below the shortest, or beyond what SDL's rectangles reach, gets
// no scaler: nothing is written and nothing is said to change.
TEST(FrameScaler, ASideBelowTheShortestOrBeyondTheLongestIsRefusedAndDrawsNothing) {
    const SurfacePtr frame = randomFrame(3);
    constexpr Uint32 untouched = 0x5a;
    const SurfacePtr target = makeSurface(targets[0], frameSize, frameSize);
    const auto* pixels = static_cast<const Uint32*>(target->pixels);
    const auto* end = pixels + target->pitch / 4 * target->h;
    for (const int side : {0, shortestScaledSide - 1, longestScaledSide + 1}) {
        SDL_FillRect(target.get(), nullptr, untouched);
        FrameScaler scaler(*target->format, side, 0, 0);
        EXPECT_FALSE(scaler.usable()) << "side " << side;
        EXPECT_TRUE(scaler.show(*frame, *target).empty()) << "side " << side;
        EXPECT_TRUE(std::all_of(pixels, end, [](Uint32 pixel) { return pixel == untouched; }))
            << "side " << side;
    }
}

// The vector lanes the mixing may take on this processor, each to be tried:
// the 128-bit ones every 64-bit PC has, and the 256-bit ones where it has
// them.
struct Lanes {
    const char* name;
    AreaBlend::Widest widest;
};
std::vector<Lanes> lanesHere() {
    std::vector<Lanes> lanes = {{"128-bit lanes", AreaBlend::Widest::sse2}};
    if (AreaBlend::processorsWidest() == AreaBlend::Widest::avx2) {
        lanes.push_back({"256-bit lanes", AreaBlend::Widest::avx2});
    }
    return lanes;
}

// The first screen pixels of the target that differ from the wanted ones,
// for a failure message; empty when all agree.
std::string firstDifferences(const SDL_Surface& target, const SDL_Surface& wanted, int left,
                             int top) {
    std::ostringstream text;
    int wrong = 0;
    for (int y = 0; y < wanted.h && wrong < 3; ++y) {
        for (int x = 0; x < wanted.w && wrong < 3; ++x) {
            const Uint32 shown = pixelAt(&target, left + x, top + y);
            if (shown != pixelAt(&wanted, x, y)) {
                text << std::hex << "(" << std::dec << x << ", " << y << ") holds 0x" << std::hex
                     << shown << ", not 0x" << pixelAt(&wanted, x, y) << "; ";
                ++wrong;
            }
        }
    }
    return text.str();
}

// At a side that is not a whole multiple, every screen pixel against the
// plain area weighting of the test's own: the four decimal scales a player
// may give (1.5, 1.6875 full screen on 1080 rows, 2.25, 3.375), the sides
// --scale auto takes on 1920 × 1080 and 1366 × 768, full screen on 1152
// rows (shares in fifths, whose odd square puts no exact half between two
// values and so tests the rounding's margin from the other side), 1500
// (shares in 32nds), and two whole scales, where the weighting must give the
// squares themselves. Below the frame's side, where a screen pixel covers
// several frame pixels: 639 (in 640ths, the finest there is), 600 (a
// window 600 rows tall), 480 and 320 (three and two frame pixels whole on
// each side), 390 (a phone's CSS pixels), 321 (three frame pixels on some
// sides, two on others) and 160, the shortest side, four whole. On 32-bit
// pixels either way round and on a 16-bit display's 5-6-5, in each width
// of vector lanes; the target's pitch is no multiple of 32 bytes, so that
// its rows start at every place a wide store may find them.
TEST(FrameScaler, AtAnySideEachScreenPixelIsTheAreaWeightedAverageOfTheFramePixelsItCovers) {
    const SurfacePtr frame = randomFrame(5);
    const SurfaceFormat formats[] = {targets[0], targets[1], targets[2]};
    for (const SurfaceFormat& format : formats) {
        for (const int side : {960, 1080, 1440, 2160, 972, 691, 1152, 1500, 1280, 1920, 639, 600,
                               480, 390, 321, 320, 160}) {
            const int left = 5;
            const int top = 2;
            const SurfacePtr target = makeSurface(format, side + 9, side + 4);
            const SurfacePtr wanted = referenceAreaScale(*frame, *target->format, side);
            for (const Lanes& lanes : lanesHere()) {
                SCOPED_TRACE(std::string(format.name) + ", side " + std::to_string(side) + ", " +
                             lanes.name);
                SDL_FillRect(target.get(), nullptr, 0x5a5a5a5a);
                FrameScaler scaler(*target->format, side, left, top, lanes.widest);
                ASSERT_TRUE(scaler.usable());
                scaler.show(*frame, *target);
                EXPECT_EQ(firstDifferences(*target, *wanted, left, top), "");
            }
        }
    }
}

// Palettes an 8-bit display gives the window: the cube of 3 bits of red, 3
// of green and 2 of blue that SDL sets up on it, and that cube as a shared
// colormap that ran out of room leaves it, its colours of red 219 and up
// missing and their entries black.
struct Palette {
    const char* name;
    bool full;
};
std::vector<SDL_Color> paletteColors(const Palette& palette) {
    std::vector<SDL_Color> colors(256);
    for (int entry = 0; entry < 256; ++entry) {
        const int red = entry & 0xE0;
        const int green = entry << 3 & 0xE0;
        const int blue = (entry & 3) * 0x55;
        const bool missing = !palette.full && red >= 0xC0;
        colors[static_cast<std::size_t>(entry)] =
            missing ? SDL_Color{0, 0, 0, 0}
                    : SDL_Color{static_cast<Uint8>(red | red >> 3 | red >> 6),
                                static_cast<Uint8>(green | green >> 3 | green >> 6),
                                static_cast<Uint8>(blue), 0};
    }
    return colors;
}

SurfacePtr paletteSurface(const Palette& palette, int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0));
    std::vector<SDL_Color> colors = paletteColors(palette);
    SDL_SetColors(surface.get(), colors.data(), 0, static_cast<int>(colors.size()));
    return surface;
}

int squaredDistance(const Rgb& a, const Rgb& b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// How far a palette's nearest colour lies from a colour: its channels apart,
// so that the compiler takes the entries a vector at a time.
class NearestDistances {
  public:
    explicit NearestDistances(const SDL_Palette& palette) {
        for (std::size_t entry = 0; entry < reds.size(); ++entry) {
            const SDL_Color& color = palette.colors[entry];
            reds[entry] = color.r;
            greens[entry] = color.g;
            blues[entry] = color.b;
        }
    }

    double of(const Rgb& color) const {
        int nearest = 3 * 255 * 255;
        for (std::size_t entry = 0; entry < reds.size(); ++entry) {
            const int red = reds[entry] - color.red;
            const int green = greens[entry] - color.green;
            const int blue = blues[entry] - color.blue;
            nearest = std::min(nearest, red * red + green * green + blue * blue);
        }
        return std::sqrt(nearest);
    }

  private:
    std::array<int, 256> reds, greens, blues;
};

// A screen pixel that lies inside one frame pixel, on one axis.
bool insideOneFramePixel(int screen, int side) {
    return screen * frameSize / side == ((screen + 1) * frameSize - 1) / side;
}

// The frame's entries on a palette, and the mixes of their colours the
// scaled frame must show, for the first screen pixels that show otherwise.
struct PaletteMixes {
    const SDL_Surface& entries;  // as SDL converts the frame
    const SDL_Surface& wanted;   // the colours mixed, side pixels on a side
    const NearestDistances& nearest;
    // Each mixed colour is at most 6 from the middle of its step in the
    // table the entry is looked up in, so the entry found lies at most twice
    // that further off than the nearest.
    static constexpr double tableSteps = 12;

    std::string firstWrongPixels(const SDL_Surface& target, int left, int top) const {
        std::ostringstream text;
        int wrong = 0;
        const int side = wanted.w;
        for (int y = 0; y < side && wrong < 3; ++y) {
            for (int x = 0; x < side && wrong < 3; ++x) {
                const Rgb shown = colorAt(&target, left + x, top + y);
                const Rgb mix = colorAt(&wanted, x, y);
                const bool inside = insideOneFramePixel(x, side) && insideOneFramePixel(y, side);
                const double off = std::sqrt(squaredDistance(shown, mix));
                const bool right =
                    inside ? pixelAt(&target, left + x, top + y) ==
                                 pixelAt(&entries, x * frameSize / side, y * frameSize / side)
                           : off <= tableSteps || off <= nearest.of(mix) + tableSteps;
                if (!right) {
                    text << "(" << x << ", " << y << ") shows " << shown << " for " << mix << "; ";
                    ++wrong;
                }
            }
        }
        return text.str();
    }
};

// On a display of palette entries the entries' colours are mixed, never
// their numbers: every screen pixel shows an entry as near to the
// area-weighted mix of the colours of the entries SDL gives the frame
// pixels it covers as the palette's nearest, give or take the steps of the
// table the entry is looked up in; a screen pixel inside one frame pixel
// keeps that pixel's entry. Numbers averaged would give a colour from
// anywhere in the palette: on the cube, the mix of its red and its blue
// entries teal. At 1.5 (shares in halves, for the byte lanes), at
// 972 / 640 (in 160ths, for the double lanes) and at 390, below the
// frame's side, in each width of lanes, on both palettes.
TEST(FrameScaler, OnAPaletteEachScreenPixelIsTheEntryNearestTheMixOfTheFramePixelsColours) {
    const SurfacePtr frame = randomFrame(7);
    const SurfaceFormat byteChannels = {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF};
    for (const Palette& palette :
         {Palette{"the full cube", true}, Palette{"a short cube", false}}) {
        const SurfacePtr plain = paletteSurface(palette, 1, 1);
        const SurfacePtr entries(SDL_ConvertSurface(frame.get(), plain->format, SDL_SWSURFACE));
        const SurfacePtr colors(SDL_ConvertSurface(
            entries.get(), makeSurface(byteChannels, 1, 1)->format, SDL_SWSURFACE));
        const NearestDistances nearest(*plain->format->palette);
        for (const int side : {960, 972, 390}) {
            const SurfacePtr wanted = referenceAreaScale(*colors, *colors->format, side);
            const PaletteMixes mixes{*entries, *wanted, nearest};
            const int left = 5;
            const int top = 2;
            const SurfacePtr target = paletteSurface(palette, side + 9, side + 4);
            for (const Lanes& lanes : lanesHere()) {
                SCOPED_TRACE(std::string(palette.name) + ", side " + std::to_string(side) + ", " +
                             lanes.name);
                FrameScaler scaler(*target->format, side, left, top, lanes.widest);
                ASSERT_TRUE(scaler.usable());
                scaler.show(*frame, *target);
                EXPECT_EQ(mixes.firstWrongPixels(*target, left, top), "");
            }
        }
    }
}

// Blocks keep their flat colour at a mixed scale: a frame of two colours in
// 20-pixel blocks shows both colours exactly, and mixes them only in the
// screen pixels on the blocks' edges.
TEST(FrameScaler, AtAMixedScaleOnlyPixelsOnAnEdgeBetweenTwoFramePixelsMixThem) {
    const SurfacePtr frame = makeSurface(windowFormat, frameSize, frameSize);
    for (int y = 0; y < frameSize; y += 20) {
        for (int x = (y / 20) % 2 * 20; x < frameSize; x += 40) {
            SDL_Rect block = {static_cast<Sint16>(x), static_cast<Sint16>(y), 20, 20};
            SDL_FillRect(frame.get(), &block, 0xF800);
        }
    }
    const int side = 1080;
    const SurfacePtr target = makeSurface(targets[0], side, side);
    FrameScaler scaler(*target->format, side, 0, 0);
    scaler.show(*frame, *target);
    const Uint32 red = pixelAt(target.get(), 1, 1);
    ASSERT_NE(red, 0u);
    int mixed = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Uint32 pixel = pixelAt(target.get(), x, y);
            const bool onAnEdge = x * frameSize % (20 * side) > (20 * side - frameSize) ||
                                  y * frameSize % (20 * side) > (20 * side - frameSize);
            if (pixel != 0 && pixel != red) {
                ++mixed;
                ASSERT_TRUE(onAnEdge) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(mixed, 0) << "the edges at 1.6875 straddle two frame pixels";
}

// After the first frame only the stretches that changed are written, and
// the window then shows the new frame whole; the rectangles said to have
// changed are the runs of changed stretches side by side in each band,
// each grown down over the bands below where the same run changed.
TEST(FrameScaler, ANewFrameChangesOnlyWhatChangedAndSaysWhere) {
    const SurfacePtr frame = randomFrame(3);
    const SurfaceFormat& format = targets[0];
    const int scale = 2;
    const SurfacePtr target = makeSurface(format, frameSize * scale, frameSize * scale);
    FrameScaler scaler(*target->format, frameSize * scale, 0, 0);
    const std::vector<SDL_Rect> first = scaler.show(*frame, *target);
    ASSERT_EQ(first.size(), 1u) << "the whole window the first time";
    EXPECT_EQ(first[0].w, frameSize * scale);
    EXPECT_EQ(first[0].h, frameSize * scale);

    // Pixels change in the first band's last stretch, in band 7's fourth,
    // seventh and eighth stretches, and in band 8's fourth and seventh; the
    // rest of the window is left as it was.
    auto setPixel = [&](int x, int y) {
        auto* row =
            reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        row[x] = static_cast<Uint16>(row[x] ^ 0x0841);
    };
    setPixel(639, 0);
    setPixel(100, 7 * 32 + 31);
    setPixel(200, 7 * 32);
    setPixel(240, 7 * 32 + 5);
    setPixel(100, 8 * 32 + 2);
    setPixel(200, 8 * 32);
    constexpr Uint32 marker = 0x123456;
    *static_cast<Uint32*>(target->pixels) = marker;
    const std::vector<SDL_Rect> changed = scaler.show(*frame, *target);
    ASSERT_EQ(changed.size(), 4u);
    const SDL_Rect wanted[] = {{19 * 64, 0, 64, 64},
                               {3 * 64, 7 * 64, 64, 128},
                               {6 * 64, 7 * 64, 128, 64},
                               {6 * 64, 8 * 64, 64, 64}};
    for (int index = 0; index < 4; ++index) {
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

// A random frame shown once on a 32-bit target at a mixed side, for the
// frames after it: a frame pixel to change, a screen pixel to mark.
struct ShownOnce {
    ShownOnce(int side, AreaBlend::Widest widest)
        : frame(randomFrame(3)),
          target(makeSurface(targets[0], side, side)),
          scaler(*target->format, side, 0, 0, widest) {
        scaler.show(*frame, *target);
    }
    void invert(int x, int y) {
        auto* row =
            reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        row[x] = static_cast<Uint16>(row[x] ^ 0xFFFF);
    }
    Uint32& screenPixel(int x, int y) {
        return *reinterpret_cast<Uint32*>(static_cast<uint8_t*>(target->pixels) +
                                          y * target->pitch + x * 4);
    }
    // The first differences from the plain weighting of the whole frame.
    std::string differences() {
        const int side = scaler.side();
        return firstDifferences(*target, *referenceAreaScale(*frame, *target->format, side), 0, 0);
    }

    SurfacePtr frame;
    SurfacePtr target;
    FrameScaler scaler;
};

// Frame pixels from (left, top) up to (right, bottom), on the screen: every
// screen pixel that touches one of them.
struct FrameBox {
    int left, top, right, bottom;

    SDL_Rect onScreen(int side) const {
        const auto screenBegin = [&](int framePixel) { return framePixel * side / frameSize; };
        const auto screenEnd = [&](int frameEnd) {
            return (frameEnd * side + frameSize - 1) / frameSize;
        };
        return {static_cast<Sint16>(screenBegin(left)), static_cast<Sint16>(screenBegin(top)),
                static_cast<Uint16>(screenEnd(right) - screenBegin(left)),
                static_cast<Uint16>(screenEnd(bottom) - screenBegin(top))};
    }
};

std::string described(const std::vector<SDL_Rect>& rects) {
    std::ostringstream text;
    for (const SDL_Rect& rect : rects) {
        text << "(" << rect.x << ", " << rect.y << ", " << rect.w << " x " << rect.h << ") ";
    }
    return text.str();
}

// Boxes of frame pixels a new frame changes, and the boxes of frame pixels
// whose screen pixels it must mix again.
struct PartialChange {
    const char* name;
    std::vector<FrameBox> changed;
    std::vector<FrameBox> mixed;
};

const PartialChange partialChanges[] = {
    {"one pixel, the last of band 7's fourth stretch",
     {{127, 255, 128, 256}},
     {{127, 255, 128, 256}}},
    {"two pixels of one stretch: the box from one to the other",
     {{100, 227, 101, 228}, {110, 244, 111, 245}},
     {{100, 227, 111, 245}}},
    {"a change over the edge between two stretches, in the same rows: one box",
     {{90, 230, 101, 240}},
     {{90, 230, 101, 240}}},
    {"stretches side by side changed in different rows: two boxes",
     {{90, 230, 96, 231}, {96, 231, 101, 232}},
     {{90, 230, 96, 231}, {96, 231, 101, 232}}},
    {"a stretch changed across its width beside one changed in a pixel: two boxes",
     {{64, 230, 96, 231}, {100, 230, 101, 231}},
     {{64, 230, 96, 231}, {100, 230, 101, 231}}},
    {"a glow's side down many bands: one tall box", {{320, 100, 340, 401}}, {{320, 100, 340, 401}}},
    {"a glow's top and its two sides: the top's band in three, then each side down",
     {{320, 0, 640, 20}, {320, 20, 340, 101}, {620, 20, 640, 101}},
     {{320, 0, 352, 32},
      {352, 0, 608, 20},
      {608, 0, 640, 32},
      {320, 32, 340, 101},
      {620, 32, 640, 101}}},
};

// At a mixed scale a screen pixel may straddle the edge of a change, and
// mixes the frame pixels on both sides of it: a new frame mixes again every
// screen pixel that touches the box from the first to the last pixel that
// changed in each stretch of 32 × 32, boxes side by side over the same rows
// as one, and says so, a box grown down over the bands below that changed
// in the same columns; the pixel just right of the first box is not
// written, and the screen is the plain weighting of the new frame. At
// 1.6875 the edges fall between screen pixels, at 972 / 640 (auto on
// 1920 × 1080) and a phone's 1170 inside them; below the frame's side, at
// 600 and 321, a screen pixel on the edge gathers frame pixels of the box
// and of those around it. In each width of lanes, whose areas then start
// and end inside their vectors.
TEST(FrameScaler, AtAMixedScaleANewFrameUpdatesEveryScreenPixelTouchingWhatChanged) {
    for (const PartialChange& change : partialChanges) {
        for (const Lanes& lanes : lanesHere()) {
            for (const int side : {1080, 972, 1170, 600, 321}) {
                SCOPED_TRACE(std::string(change.name) + ", " + lanes.name + ", side " +
                             std::to_string(side));
                ShownOnce shown(side, lanes.widest);
                for (const FrameBox& box : change.changed) {
                    for (int y = box.top; y < box.bottom; ++y) {
                        for (int x = box.left; x < box.right; ++x) {
                            shown.invert(x, y);
                        }
                    }
                }
                std::vector<SDL_Rect> wanted;
                for (const FrameBox& box : change.mixed) {
                    wanted.push_back(box.onScreen(side));
                }
                const int outsideX = wanted[0].x + wanted[0].w;
                const bool anyOutside =
                    outsideX < side && std::none_of(wanted.begin(), wanted.end(), [&](auto rect) {
                        return rect.x <= outsideX && outsideX < rect.x + rect.w &&
                               rect.y <= wanted[0].y && wanted[0].y < rect.y + rect.h;
                    });
                constexpr Uint32 marker = 0x123456;
                Uint32& outside = shown.screenPixel(anyOutside ? outsideX : 0, wanted[0].y);
                const Uint32 before = outside;
                outside = anyOutside ? marker : before;
                const std::vector<SDL_Rect> changed =
                    shown.scaler.show(*shown.frame, *shown.target);
                EXPECT_EQ(described(changed), described(wanted));
                EXPECT_EQ(outside, anyOutside ? marker : before)
                    << "the pixel just right of the first box is written";
                outside = before;
                EXPECT_EQ(shown.differences(), "");
            }
        }
    }
}

// Two stretches apart in one band, as the glow's two sides are, are mixed
// again apart: the screen pixels between them are left as they were, and
// each stretch is said to change on its own. In each width of lanes.
TEST(FrameScaler, AtAMixedScaleStretchesApartInOneBandAreUpdatedApart) {
    for (const Lanes& lanes : lanesHere()) {
        for (const int side : {1080, 972}) {
            SCOPED_TRACE(std::string(lanes.name) + ", side " + std::to_string(side));
            ShownOnce shown(side, lanes.widest);
            // One pixel in band 7's fourth stretch, one in its twelfth.
            const int changedY = 7 * 32 + 5;
            shown.invert(3 * 32 + 9, changedY);
            shown.invert(11 * 32 + 20, changedY);
            const int betweenX = 8 * 32 * side / frameSize;
            Uint32& between = shown.screenPixel(betweenX, changedY * side / frameSize);
            const Uint32 before = between;
            constexpr Uint32 marker = 0x123456;
            between = marker;
            const std::vector<SDL_Rect> changed = shown.scaler.show(*shown.frame, *shown.target);
            ASSERT_EQ(changed.size(), 2u);
            EXPECT_LE(changed[0].x + changed[0].w, betweenX);
            EXPECT_GT(changed[1].x, betweenX);
            EXPECT_EQ(between, marker) << "the well between the two stretches is not mixed again";
            between = before;
            EXPECT_EQ(shown.differences(), "");
        }
    }
}

// A frame most of whose rows are like the row above them, as the glow's
// sides and the inside of the well's blocks are: runs of alike rows, some
// of them apart from the row above in one pixel on a stretch's edge, where
// a screen pixel straddling two stretches reads it.
SurfacePtr mostlyAlikeRows(unsigned seed) {
    SurfacePtr frame = randomFrame(seed);
    std::mt19937 dice(seed);
    const auto row = [&](int y) {
        return reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
    };
    for (int y = 1; y < frameSize; ++y) {
        if (dice() % 5 == 0) {
            continue;
        }
        std::memcpy(row(y), row(y - 1), frameSize * sizeof(Uint16));
        if (dice() % 2 == 0) {
            const int edge =
                static_cast<int>(dice() % (frameSize / 32)) * 32 + (dice() % 2 == 0 ? 0 : 31);
            row(y)[edge] = static_cast<Uint16>(row(y)[edge] ^ 0xFFFF);
        }
    }
    return frame;
}

// Shows the frame whole at `side` on a surface of the format, then again
// after `change`, each time held to the plain weighting of the same frame;
// the rectangles the second showing returned.
template <typename Change>
std::size_t showWholeThenInPart(const SurfaceFormat& format, int side, const Lanes& lanes,
                                SDL_Surface& frame, Change change) {
    const SurfacePtr target = makeSurface(format, side + 3, side + 2);
    FrameScaler scaler(*target->format, side, 3, 2, lanes.widest);
    scaler.show(frame, *target);
    EXPECT_EQ(firstDifferences(*target, *referenceAreaScale(frame, *target->format, side), 3, 2),
              "")
        << "whole";
    change(frame);
    const std::size_t shown = scaler.show(frame, *target).size();
    EXPECT_EQ(firstDifferences(*target, *referenceAreaScale(frame, *target->format, side), 3, 2),
              "")
        << "in part";
    return shown;
}

// A screen row whose frame rows are all like those of the row above it is
// that row again; a single pixel apart, on the edge of what an area reads,
// makes it a row of its own. Against the plain weighting, the whole frame
// and then two stretches of one band changed in every row, which stay
// alike where they were and apart where they were, inside areas whose
// edges straddle frame pixels. At a phone's 1170 and at 972 (double lanes),
// 1080 (16-bit lanes) and 1152 (fifths); on 32-bit pixels and 5-6-5, in
// each width of lanes.
TEST(FrameScaler, AtAMixedScaleRowsAlikeWithTheRowsAboveMixAsAnyOther) {
    const SurfaceFormat formats[] = {targets[0], targets[2]};
    for (const SurfaceFormat& format : formats) {
        for (const int side : {1170, 972, 1080, 1152}) {
            for (const Lanes& lanes : lanesHere()) {
                SCOPED_TRACE(std::string(format.name) + ", side " + std::to_string(side) + ", " +
                             lanes.name);
                const std::size_t shown = showWholeThenInPart(
                    format, side, lanes, *mostlyAlikeRows(7), [](SDL_Surface& frame) {
                        for (int y = 7 * 32; y < 8 * 32; ++y) {
                            auto* row = reinterpret_cast<Uint16*>(
                                static_cast<uint8_t*>(frame.pixels) + y * frame.pitch);
                            row[3 * 32 + 10] = static_cast<Uint16>(row[3 * 32 + 10] ^ 0x5555);
                            row[11 * 32 + 20] = static_cast<Uint16>(row[11 * 32 + 20] ^ 0x5555);
                        }
                    });
                EXPECT_EQ(shown, 2u);
            }
        }
    }
}

// A frame most of whose columns are like the column left of them, as the
// glow's top and bottom and the well's flat blocks are: runs of alike
// columns from one to forty long, some of them apart from the column left
// of them in one pixel on a band's edge, in the first row of a band or its
// last, where a screen row straddling two bands reads it.
SurfacePtr mostlyAlikeColumns(unsigned seed) {
    SurfacePtr frame = randomFrame(seed);
    std::mt19937 dice(seed);
    const auto pixel = [&](int x, int y) -> Uint16& {
        return reinterpret_cast<Uint16*>(static_cast<uint8_t*>(frame->pixels) +
                                         y * frame->pitch)[x];
    };
    for (int x = 1; x < frameSize;) {
        const int end = std::min(frameSize, x + 1 + static_cast<int>(dice() % 40));
        for (; x < end; ++x) {
            for (int y = 0; y < frameSize; ++y) {
                pixel(x, y) = pixel(x - 1, y);
            }
            if (dice() % 2 == 0) {
                const int edge =
                    static_cast<int>(dice() % (frameSize / 32)) * 32 + (dice() % 2 == 0 ? 0 : 31);
                pixel(x, edge) = static_cast<Uint16>(pixel(x, edge) ^ 0xFFFF);
            }
        }
        ++x;
    }
    return frame;
}

// A screen column whose frame pixels are all alike with those of the
// column left of it is that column again; a single pixel apart, on the
// edge of what an area reads, makes it a column of its own. Against the
// plain weighting, the whole frame and then band 7 in part changed as the
// glow's top changes, a colour a row across most of the band. At a phone's
// 1170 and at 972 (double lanes), 1080 (16-bit lanes) and 1152 (fifths),
// and below the frame's side at 600 and 321; on 32-bit pixels, 5-6-5 and
// packed 24-bit pixels, in each width of lanes.
TEST(FrameScaler, AtAMixedScaleColumnsAlikeWithTheColumnLeftOfThemMixAsAnyOther) {
    const SurfaceFormat formats[] = {targets[0], targets[2], targets[4]};
    for (const SurfaceFormat& format : formats) {
        for (const int side : {1170, 972, 1080, 1152, 600, 321}) {
            for (const Lanes& lanes : lanesHere()) {
                SCOPED_TRACE(std::string(format.name) + ", side " + std::to_string(side) + ", " +
                             lanes.name);
                showWholeThenInPart(
                    format, side, lanes, *mostlyAlikeColumns(9), [](SDL_Surface& frame) {
                        for (int y = 7 * 32; y < 7 * 32 + 20; ++y) {
                            SDL_Rect across = {3 * 32 + 5, static_cast<Sint16>(y), 9 * 32, 1};
                            SDL_FillRect(&frame, &across, static_cast<Uint32>(y * 0x0841));
                        }
                    });
            }
        }
    }
}

}  // namespace
