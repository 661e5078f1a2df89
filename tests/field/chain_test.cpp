// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/score.h"
#include "support/field_fixture.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using Calls = std::vector<ScoreCall>;

struct ChainFrame {
    int frame;
    Calls calls;  // made in this frame
    bool inChain;
    const char* printed;
};

// A full row is swept; its loose green parts fall onto the floor and meet as
// a group of five, which clears as the chain's second clear; then the well
// rests and the chain is banked once.
TEST_F(FieldTest, ARowSweepThenALandedGroupMakeOneChainBankedOnce) {
    lay({"..G.......",  //
         "..G.......",  //
         "GG.G......",  //
         "RBYCRBYCRB"});
    // Frame 0 finds and lights the row, frames 1 to 10 sweep it.
    const ChainFrame events[] = {
        {10, {bonus(0, 1), multiplier(0, 0)}, true, ""},  // swept; the parts lift and fall
        {11, {}, true, ""},                               // the low parts land
        {12, {}, true, ""},                               // the column lands on the floor
        {13, {bonus(1, 5), multiplier(1, 0), multiplier(0, 1)}, true, ""},
        {14, {}, false, "420 points!\n"},  // (40 + 100) × (1 + 2)
    };
    for (int frame = 0; frame <= 16; ++frame) {
        ChainFrame expected = {frame, {}, false, ""};
        for (const ChainFrame& event : events) {
            if (event.frame == frame) {
                expected = event;
            }
        }
        scores.clear();
        CaptureStdout();
        field->resolve();
        SCOPED_TRACE(frame);
        EXPECT_EQ(GetCapturedStdout(), expected.printed);
        EXPECT_EQ(scores.calls(), expected.calls);
        EXPECT_EQ(field->inChain(), expected.inChain);
    }
    EXPECT_EQ(getScore(false)->total(), 420);
    EXPECT_EQ(well(4), std::vector<std::string>(4, ".........."));
}

}  // namespace
