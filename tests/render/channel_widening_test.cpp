// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/channel_widening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/color_tables.h"
#include "support/surface.h"

namespace {

const SurfaceFormat byteFormats[] = {
    {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF},
    {"8-8-8 in 32 bits, blue first", 32, 0x0000FF, 0x00FF00, 0xFF0000},
    {"8-8-8 in the high bytes", 32, 0xFF000000, 0x00FF0000, 0x0000FF00},
};

// The first values whose widened colour is not the table's, for a failure
// message; empty when all agree. Widened in runs of every length up to
// two vectors and more, from every place in a vector.
std::string wronglyWidened(const ChannelWidening& widening, const std::vector<Uint32>& colors) {
    const std::vector<Uint16> values = everyValue();
    std::vector<Uint32> widened(values.size());
    for (int at = 0, length = 1; at < static_cast<int>(values.size()); at += length++) {
        length = std::min(length, static_cast<int>(values.size()) - at);
        widening.widen(&values[static_cast<std::size_t>(at)], length,
                       &widened[static_cast<std::size_t>(at)]);
    }
    std::string wrong;
    for (std::size_t value = 0; value < values.size() && wrong.size() < 100; ++value) {
        if (widened[value] != colors[value]) {
            wrong += std::to_string(value) + " to " + std::to_string(widened[value]) + "; ";
        }
    }
    return wrong;
}

// Channels widened with zeros below their bits, as the classic SDL 1.2
// does, or with their top bits again, and a fourth byte of 0 or 0xFF: every
// value gets the table's colour exactly. SDL's own colours too, where it
// widens so.
TEST(ChannelWidening, WidensEveryValueToTheColourOfTheTable) {
    for (const SurfaceFormat& format : byteFormats) {
        const SurfacePtr target = makeSurface(format, 1, 1);
        const Uint32 rest = ~(format.red | format.green | format.blue);
        for (const ChannelWiden how : {ChannelWiden::zeros, ChannelWiden::repeated}) {
            for (const Uint32 fourth : {0u, rest}) {
                SCOPED_TRACE(std::string(format.name) + ", way " +
                             std::to_string(static_cast<int>(how)) + ", fourth byte " +
                             std::to_string(fourth));
                const std::vector<Uint32> colors = widenedColors(*target->format, how, fourth);
                const ChannelWidening widening(*target->format, colors.data());
                ASSERT_TRUE(widening.usable());
                EXPECT_EQ(wronglyWidened(widening, colors), "");
            }
        }
        const std::vector<Uint32> sdl = sdlColors(*target->format);
        const ChannelWidening widening(*target->format, sdl.data());
        if (widening.usable()) {
            EXPECT_EQ(wronglyWidened(widening, sdl), "") << format.name << ", SDL's own";
        }
    }
}

// Colours that no multiplication of the channels gives are left to other
// ways: one colour off by one, a fourth byte that is not one value
// throughout, channels rounded down from their share of the whole (as
// SDL 2's blitters give under the compatibility layer), and a display of
// 16-bit pixels.
TEST(ChannelWidening, ColoursNoMultiplicationGivesAreNotWidened) {
    const SurfacePtr target = makeSurface(byteFormats[0], 1, 1);
    const std::vector<Uint32> repeated = widenedColors(*target->format, ChannelWiden::repeated, 0);
    struct Case {
        std::string name;
        std::vector<Uint32> colors;
    };
    std::vector<Case> cases = {
        {"one colour off", repeated},
        {"a fourth byte that varies", repeated},
        {"rounded down", widenedColors(*target->format, ChannelWiden::rounded, 0)}};
    cases[0].colors[0x1234] ^= 0x000100;
    cases[1].colors[0xFFFF] |= 0x01000000;
    for (const Case& each : cases) {
        EXPECT_FALSE(ChannelWidening(*target->format, each.colors.data()).usable()) << each.name;
    }
    const SurfacePtr sixteen = makeSurface(windowFormat, 1, 1);
    EXPECT_FALSE(ChannelWidening(*sixteen->format, sdlColors(*sixteen->format).data()).usable());
}

}  // namespace
