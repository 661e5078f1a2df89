// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ending a note is one step: the callback zeroes the amplitude it read only if
// the field still holds those very bits, so a note the game writes between
// the callback's read and its zero survives. Each case plays the two threads'
// steps in a fixed order: the callback reads, the game may write, the
// callback ends the note it read.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

#include "audio/float_bits.h"
#include "audio/voices.h"

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();

struct EndCase {
    const char* name;
    float sounding;                   // the amplitude the callback reads
    std::optional<float> gameWrites;  // what the game writes after the read
    bool ended;                       // whether the zero lands
};

void PrintTo(const EndCase& situation, std::ostream* out) {
    *out << situation.name;
}

class EndingANote : public testing::TestWithParam<EndCase> {};

TEST_P(EndingANote, ZeroesOnlyTheBitsItRead) {
    const EndCase& situation = GetParam();
    SharedField<float> amplitude;
    amplitude.set(situation.sounding);
    const float seen = amplitude.get();
    if (situation.gameWrites) {
        amplitude.set(*situation.gameWrites);
    }
    const float before = amplitude.get();

    EXPECT_EQ(amplitude.setIfUnchanged(seen, 0.0f), situation.ended);

    const float after = situation.ended ? 0.0f : before;
    EXPECT_EQ(bitsOf(amplitude.get()), bitsOf(after));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EndingANote,
    testing::Values(EndCase{"NothingWrittenSince", 0.3f, std::nullopt, true},
                    EndCase{"ANewNoteWrittenSince", 0.3f, 0.7f, false},
                    EndCase{"MinusZeroIsNotZero", 0.0f, -0.0f, false},
                    EndCase{"ANaNMatchesItsOwnBits", nan, std::nullopt, true},
                    EndCase{"AnotherNaNIsANewNote", nan, floatOfBits(bitsOf(nan) | 1), false}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
