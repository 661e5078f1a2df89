// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/byte_halves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/color_tables.h"
#include "support/surface.h"

namespace {

// Red rounded down from its share of the whole, as SDL 2's blitters give
// it under the compatibility layer, and the rest widened by repeating their
// bits: no multiplication gives that red, yet it lies in the high byte, so
// the colours still add up by the bytes.
std::vector<Uint32> roundedRed(const SDL_PixelFormat& target) {
    std::vector<Uint32> colors = widenedColors(target, ChannelWiden::repeated, 0xFF000000);
    const std::vector<Uint32> rounded = widenedColors(target, ChannelWiden::rounded, 0xFF000000);
    for (std::size_t value = 0; value < colors.size(); ++value) {
        colors[value] = (colors[value] & ~target.Rmask) | (rounded[value] & target.Rmask);
    }
    return colors;
}

// Colours that add up by the bytes of the value, as SDL's own on the
// displays' formats and a red no multiplication gives: every value
// converts to the table's colour exactly.
TEST(ByteHalves, ConvertsEveryValueToTheColourOfTheTable) {
    const SurfaceFormat formats[] = {
        {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF},
        {"8-8-8 in 32 bits, blue first", 32, 0x0000FF, 0x00FF00, 0xFF0000},
        windowFormat,
    };
    const std::vector<Uint16> values = everyValue();
    for (const SurfaceFormat& format : formats) {
        const SurfacePtr target = makeSurface(format, 1, 1);
        struct Table {
            std::string name;
            std::vector<Uint32> colors;
        };
        std::vector<Table> tables = {{"SDL's own", sdlColors(*target->format)}};
        if (format.depth == 32) {
            tables.push_back({"red rounded down", roundedRed(*target->format)});
        }
        for (const Table& table : tables) {
            SCOPED_TRACE(std::string(format.name) + ", " + table.name);
            const ByteHalves halves(table.colors.data());
            ASSERT_TRUE(halves.usable());
            std::vector<Uint32> converted(values.size());
            halves.convert(values.data(), static_cast<int>(values.size()), converted.data());
            EXPECT_EQ(converted, table.colors);
        }
    }
}

// One colour that the two bytes' colours do not add up to leaves the
// table to be read whole.
TEST(ByteHalves, ColoursThatDoNotAddUpAreNotConverted) {
    const SurfacePtr target = makeSurface(SurfaceFormat{"8-8-8", 32, 0xFF0000, 0xFF00, 0xFF}, 1, 1);
    std::vector<Uint32> colors = sdlColors(*target->format);
    colors[0x1234] ^= 0x000100;
    EXPECT_FALSE(ByteHalves(colors.data()).usable());
}

}  // namespace
