// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scaled window: one recording, with pieces, a clear and its sparks,
// replayed at --scale 1, 2 and 3. Every look at each window shows one of the
// recording's frames, in order, with each of its pixels an N × N square of
// one value; and each colour of the frame is the very value on the screen
// that the plain 16-bit window shows it with, on a 24-bit screen and on a
// 16-bit one.

#include <gtest/gtest.h>

#include <string>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/scaled_replay.h"
#include "e2e/support/soak_recording.h"

namespace {

// Far fewer colours than the recording shows in either window.
constexpr int enoughColors = 100;

class ScaledWindowReplays : public GameInXServer {
  protected:
    explicit ScaledWindowReplays(const XServer::Screen& screen) : GameInXServer(screen) {}

    ScaledReplay replayAt(int scale) {
        const SoakRecording& recording = sharedSoakRecording();
        return watchScaledReplay(x, environment(), dir.path(), recording.file, *recording.reference,
                                 scale);
    }

    static void expectWholeSquaresOfTheRecordedFrames(const ScaledReplay& replay) {
        SCOPED_TRACE("scale " + std::to_string(replay.scale));
        EXPECT_EQ(replay.status, 0) << replay.output;
        EXPECT_EQ(replay.window.width, 640 * replay.scale);
        EXPECT_EQ(replay.window.height, 640 * replay.scale);
        EXPECT_FALSE(replay.frames.frames().empty()) << "the replay was never seen";
        EXPECT_EQ(replay.frames.mismatch(), "");
        EXPECT_EQ(replay.brokenSquare, "");
        EXPECT_EQ(replay.colorWithTwoValues, "");
    }

    // Each colour both windows showed has the same value on the screen: a
    // window that widened 5-6-5 otherwise would differ in most colours of
    // the glow, the blocks' bevels and the sparks.
    static void expectThePlainWindowsValues(const ScaledReplay& plain, const ScaledReplay& scaled) {
        const SharedColors shared = compareColors(plain, scaled);
        EXPECT_EQ(shared.firstDifference, "");
        EXPECT_GE(shared.count, enoughColors) << "colours compared at scale " << scaled.scale;
    }

    void SetUp() override {
        const SoakRecording& recording = sharedSoakRecording();
        ASSERT_TRUE(recording.reference) << recording.problem;
    }
};

// A scale-3 window needs a screen of more than 1920 pixels on a side.
class ScaledWindow : public ScaledWindowReplays {
  protected:
    ScaledWindow() : ScaledWindowReplays({2048, 2048, 24}) {}
};

// On a 16-bit screen the scaled window is 16 bits deep, as the plain one.
class ScaledWindowAt16Bits : public ScaledWindowReplays {
  protected:
    ScaledWindowAt16Bits() : ScaledWindowReplays({1600, 1400, 16}) {}
};

TEST_F(ScaledWindow, AtScalesTwoAndThreeEachPixelIsASquareOfItsValueInThePlainWindow) {
    const ScaledReplay plain = replayAt(1);
    expectWholeSquaresOfTheRecordedFrames(plain);
    for (int scale : {2, 3}) {
        const ScaledReplay scaled = replayAt(scale);
        expectWholeSquaresOfTheRecordedFrames(scaled);
        expectThePlainWindowsValues(plain, scaled);
    }
}

TEST_F(ScaledWindowAt16Bits, AtScaleTwoEachPixelIsASquareOfItsValueInThePlainWindow) {
    const ScaledReplay plain = replayAt(1);
    expectWholeSquaresOfTheRecordedFrames(plain);
    const ScaledReplay scaled = replayAt(2);
    expectWholeSquaresOfTheRecordedFrames(scaled);
    expectThePlainWindowsValues(plain, scaled);
}

}  // namespace
