// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame at a scale that is not a whole number: the soak's recording
// replayed full screen on 1920 × 1080 (1080 rows, scale 1.6875, centred on
// black), in the windows --scale auto opens on 1920 × 1080 (972 pixels) and
// 1366 × 768 (691), and at --scale 1.5 on a 24-bit and a 16-bit screen.
// Every look at the frame holds, value for value, one of the recording's
// frames as the tests' own plain area weighting shows it on that screen, in
// order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/scaled_replay.h"
#include "e2e/support/soak_recording.h"

namespace {

struct MixedCase {
    const char* name;
    XServer::Screen screen;
    std::vector<std::string> options;
    FramePlace place;
    bool fullScreen;
};

class MixedScale : public GameInXServer, public testing::WithParamInterface<MixedCase> {
  protected:
    MixedScale() : GameInXServer(GetParam().screen) {}
};

// The colour masks of the screen's visual, as Xvfb sets them for its depth.
std::vector<std::string> scaledOn(const MixedCase& mixed) {
    const bool sixteen = mixed.screen.depth == 16;
    return {"--scaled", std::to_string(mixed.place.side()), sixteen ? "f800" : "ff0000",
            sixteen ? "7e0" : "ff00", sixteen ? "1f" : "ff"};
}

TEST_P(MixedScale, EachLookIsARecordedFrameAreaWeightedOnTheScreen) {
    const SoakRecording& recording = sharedSoakRecording();
    ASSERT_TRUE(recording.reference) << recording.problem;
    const MixedCase& mixed = GetParam();
    std::string problem;
    const auto reference = ReferenceFrames::of(recording.file, problem, scaledOn(mixed));
    ASSERT_TRUE(reference) << problem;
    std::vector<std::string> arguments = {"--replay", recording.file, "--fast"};
    arguments.insert(arguments.end(), mixed.options.begin(), mixed.options.end());
    const MixedReplay replay = watchMixedReplay(x, environment(), dir.path(), arguments, *reference,
                                                mixed.place, mixed.fullScreen);
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_FALSE(replay.frames.frames().empty()) << "the frame was never seen whole";
    EXPECT_EQ(replay.frames.mismatch(), "");
    EXPECT_EQ(replay.litAround, "");
    if (!mixed.fullScreen) {
        EXPECT_EQ(replay.window.width, mixed.place.side());
        EXPECT_EQ(replay.window.height, mixed.place.side());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MixedScale,
    testing::Values(
        MixedCase{
            "full_screen_1920x1080", {1920, 1080, 24}, {"--fullscreen"}, {420, 0, 1, 1080}, true},
        MixedCase{
            "auto_on_1920x1080", {1920, 1080, 24}, {"--scale", "auto"}, {0, 0, 1, 972}, false},
        MixedCase{"auto_on_1366x768", {1366, 768, 24}, {"--scale", "auto"}, {0, 0, 1, 691}, false},
        MixedCase{"scale_1_5", {1600, 1400, 24}, {"--scale", "1.5"}, {0, 0, 1, 960}, false},
        MixedCase{
            "scale_1_5_at_16_bits", {1600, 1400, 16}, {"--scale", "1.5"}, {0, 0, 1, 960}, false}),
    [](const testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.name); });

}  // namespace
