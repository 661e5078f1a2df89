// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/channel_widening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/surface.h"

namespace {

constexpr int valuesSide = 256;

// SDL's own colour on the target's format for each 16-bit value, as the
// scaler's table holds them.
std::vector<Uint32> sdlColors(const SDL_PixelFormat& target) {
    const SurfacePtr all = makeSurface(windowFormat, valuesSide, valuesSide);
    for (int y = 0; y < valuesSide; ++y) {
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(all->pixels) + y * all->pitch);
        for (int x = 0; x < valuesSide; ++x) {
            row[x] = static_cast<Uint16>(y * valuesSide + x);
        }
    }
    SDL_PixelFormat format = target;
    const SurfacePtr converted(SDL_ConvertSurface(all.get(), &format, SDL_SWSURFACE));
    std::vector<Uint32> colors(valuesSide * valuesSide);
    for (std::size_t value = 0; value < colors.size(); ++value) {
        colors[value] = pixelAt(converted.get(), static_cast<int>(value % valuesSide),
                                static_cast<int>(value / valuesSide));
    }
    return colors;
}

const SurfaceFormat byteFormats[] = {
    {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF},
    {"8-8-8 in 32 bits, blue first", 32, 0x0000FF, 0x00FF00, 0xFF0000},
    {"8-8-8 in the high bytes", 32, 0xFF000000, 0x00FF0000, 0x0000FF00},
};

// Every 16-bit value widened, in runs of every length up to two vectors
// and more, from every place in a vector: each colour exactly SDL's.
TEST(ChannelWidening, WidensEveryValueToTheColourSdlGivesIt) {
    std::vector<Uint16> values(valuesSide * valuesSide);
    for (std::size_t value = 0; value < values.size(); ++value) {
        values[value] = static_cast<Uint16>(value);
    }
    for (const SurfaceFormat& format : byteFormats) {
        SCOPED_TRACE(format.name);
        const SurfacePtr target = makeSurface(format, 1, 1);
        const std::vector<Uint32> colors = sdlColors(*target->format);
        const ChannelWidening widening(*target->format, colors.data());
        ASSERT_TRUE(widening.usable()) << "SDL widens each channel by one multiplication";
        std::vector<Uint32> widened(values.size());
        for (int at = 0, length = 1; at < static_cast<int>(values.size()); at += length++) {
            length = std::min(length, static_cast<int>(values.size()) - at);
            widening.widen(&values[static_cast<std::size_t>(at)], length,
                           &widened[static_cast<std::size_t>(at)]);
        }
        int wrong = 0;
        for (std::size_t value = 0; value < values.size() && wrong < 5; ++value) {
            if (widened[value] != colors[value]) {
                ADD_FAILURE() << std::hex << "0x" << value << " widens to 0x" << widened[value]
                              << ", not 0x" << colors[value];
                ++wrong;
            }
        }
    }
}

// Colours that no multiplication of the channels gives are left to the
// table: one colour off by one, a fourth byte that is not one value
// throughout, and a display of 16-bit pixels.
TEST(ChannelWidening, ColoursNoMultiplicationGivesAreNotWidened) {
    const SurfacePtr target = makeSurface(byteFormats[0], 1, 1);
    const std::vector<Uint32> sdl = sdlColors(*target->format);
    struct Case {
        std::string name;
        std::vector<Uint32> colors;
    };
    std::vector<Case> cases = {{"one colour off", sdl}, {"a fourth byte that varies", sdl}};
    cases[0].colors[0x1234] ^= 0x000100;
    cases[1].colors[0xFFFF] |= 0x01000000;
    for (const Case& each : cases) {
        EXPECT_FALSE(ChannelWidening(*target->format, each.colors.data()).usable()) << each.name;
    }
    const SurfacePtr sixteen = makeSurface(windowFormat, 1, 1);
    EXPECT_FALSE(ChannelWidening(*sixteen->format, sdlColors(*sixteen->format).data()).usable());
}

}  // namespace
