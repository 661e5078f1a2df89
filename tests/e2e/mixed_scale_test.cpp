// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame at a scale that is not a whole number: the soak's recording
// replayed full screen on 1920 × 1080 (1080 rows, scale 1.6875, centred on
// black), in the windows --scale auto opens on 1920 × 1080 (972 pixels) and
// 1366 × 768 (691), and at --scale 1.5 on a 24-bit and a 16-bit screen.
// Every look at the frame holds, value for value, one of the recording's
// frames as the tests' own plain area weighting shows it on that screen, in
// order. On a screen of 256 colours, whose pixels are palette entries, the
// frame's colours are mixed, not the entries' numbers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/palette_edges.h"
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

// The soak's recording replayed at --scale 1.5 on a screen of 8 bits, where
// the game's window takes the screen's palette: every look at the window
// finds each screen pixel on an edge between frame pixels showing the
// colours of the screen pixels either side of it mixed, as near as the
// palette's nearest entry, give or take the steps of the game's table of
// entries and the rounding of its mix (13 in all). Numbers averaged show
// rings of other colours round the glow and the blocks. The SDL 2 layer
// opens no window on such a screen, which the game says; there the test is
// skipped.
class MixedScaleOnAPalette : public GameInXServer {
  protected:
    MixedScaleOnAPalette() : GameInXServer(XServer::Screen{1600, 1400, 8}) {}
};

// The looks at the 960-pixel window, and what their edges showed.
struct PaletteLooks {
    static constexpr double slack = 13;
    static constexpr int side = 960;

    // Whether the look found the frame drawn.
    bool look(XServer& x) {
        const XServer::Area window = x.windowArea();
        if (window.width != side || window.height != side) {
            return false;
        }
        const ScreenPicture picture = x.grabStillArea(window);
        const std::vector<Rgb> colors = x.windowColors();
        if (!showsAColor(picture, colors)) {
            return false;
        }
        ++looks;
        const EdgeMixes edges = edgeMixesOf(picture, colors, slack);
        mixed += edges.mixed;
        if (firstOff.empty() && !edges.firstOff.empty()) {
            firstOff = "look " + std::to_string(looks) + ": " + edges.firstOff;
        }
        return true;
    }

    int looks = 0;
    int mixed = 0;  // edge pixels between colours, over all looks
    std::string firstOff;
};

TEST_F(MixedScaleOnAPalette, EachEdgePixelShowsTheColoursEitherSideMixed) {
    const SoakRecording& recording = sharedSoakRecording();
    ASSERT_TRUE(recording.reference) << recording.problem;
    const FramesInOrder unmatched(*recording.reference, false);
    PaletteLooks seen;
    const WatchedReplay replay = watchReplay(
        environment(), dir.path(), {"--replay", recording.file, "--fast", "--scale", "1.5"},
        unmatched, [&] { return seen.look(x); });
    if (std::getenv(compatSdlVariable) != nullptr &&
        occurrences(replay.output, "Unable to set video: ") == 1) {
        GTEST_SKIP() << "the SDL 2 layer opens no window on an 8-bit screen: " << replay.output;
    }
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_GT(seen.looks, 0) << "the frame was never seen";
    EXPECT_GT(seen.mixed, 1000) << "edges between colours looked at";
    EXPECT_EQ(seen.firstOff, "");
}

}  // namespace
