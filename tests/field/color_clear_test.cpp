// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/field_fixture.h"

namespace {

using Picture = std::vector<std::string>;
using Calls = std::vector<ScoreCall>;

// Checks what one resolve() does with groups of like-coloured blocks joined by their sides. Each
// case lays a picture, runs a single frame and compares the grid, the score calls in order and the
// chain count. When a group goes, whatever hangs is lifted out of the grid for its first fall in
// that same frame, so it is absent from the picture afterwards. The last test runs a second frame
// to see such a part land.
struct GroupCase {
    const char* name;
    Picture before;
    Picture after;  // after the frame of the clear, with the cascade's first fall
    Calls calls;
    int32_t chainCount;
};

// GoogleTest finds this overload through argument-dependent lookup and shows the case's name in
// place of the struct's raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class ColorClearTest : public FieldTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(ColorClearTest, GroupsOfFiveOrMoreClearAndCountAsClearsOfTheChain) {
    const GroupCase& c = GetParam();
    lay(c.before);
    field->resolve();
    EXPECT_EQ(well(static_cast<int>(c.after.size())), c.after);
    EXPECT_EQ(scores.calls(), c.calls);
    EXPECT_EQ(field->chainCount, c.chainCount);
}

// Each clear makes three calls: a bonus with the group's size, a multiplier with the blocks beyond
// five (7 - 5 = 2), and a multiplier with the clears already made in the chain (0, then 1, then
// 2). In the last case the cyan block in column 8 has nothing under it, so it is lifted once the
// clears start the cascade and is missing from the result.
INSTANTIATE_TEST_SUITE_P(
    Groups, ColorClearTest,
    testing::Values(
        GroupCase{"ExactlyFive",
                  {"...R......", "RRRR......"},
                  {"..........", ".........."},
                  {bonus(1, 5), multiplier(1, 0), multiplier(0, 0)},
                  1},
        GroupCase{"FourStay", {"RRRRG....."}, {"RRRRG....."}, {}, 0},
        GroupCase{
            "CornersDoNotJoin", {"RR........", "..RRR....."}, {"RR........", "..RRR....."}, {}, 0},
        GroupCase{"SevenRaiseTheMultiplierByTwo",
                  {"BBBB......", "BBB......."},
                  {"..........", ".........."},
                  {bonus(1, 7), multiplier(1, 2), multiplier(0, 0)},
                  1},
        GroupCase{"TwoGroupsInOneScanAreTwoClears",
                  {"GGGGG.....", "RRRRR....."},
                  {"..........", ".........."},
                  {bonus(1, 5), multiplier(1, 0), multiplier(0, 0), bonus(1, 5), multiplier(1, 0),
                   multiplier(0, 1)},
                  2},
        GroupCase{"TheScanGoesOnPastAClearedGroupAndASmallOne",
                  {"Y.......C.", "YYYYGGGG.C", "BBBBBGYY.C"},
                  {"..........", ".........C", "......YY.C"},
                  {bonus(1, 5), multiplier(1, 0), multiplier(0, 0), bonus(1, 5), multiplier(1, 0),
                   multiplier(0, 1), bonus(1, 5), multiplier(1, 0), multiplier(0, 2)},
                  3}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST_F(FieldTest, AClearedGroupPlaysOneNotePerBlockAndFallsToRestAfterwards) {
    lay({"B.........", "RRRRR....."});
    field->resolve();
    EXPECT_EQ(sounds.requests().size(), 5u);
    EXPECT_TRUE(field->chaining);
    // The blue block was lifted out and fell one row in the same frame.
    EXPECT_EQ(well(2), (std::vector<std::string>{"..........", ".........."}));
    // Ends the test if the list is empty, so that the next line does not index past its end.
    ASSERT_EQ(field->fallingRegions.size(), 1u);
    EXPECT_EQ(field->fallingRegions[0].blocks()[0]->row(), 19);
    field->resolve();
    EXPECT_FALSE(field->chaining);
    EXPECT_EQ(well(1), (std::vector<std::string>{"B........."}));
}

}  // namespace
