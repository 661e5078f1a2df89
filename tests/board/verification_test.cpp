// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording counts for what its replay banks, and only whole, unforged
// recordings of this game played at the game's pace count at all: held
// against the desktop game's own replay of the soak's recordings, and
// against every way a recording can be spoilt.

#include "board/verification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/clocked_recording.h"
#include "board/pace_watch.h"
#include "board/soak_games.h"
#include "board/spoilt_recordings.h"
#include "support/scratch_dir.h"

namespace {

const VerificationLimits limits;

class Verification : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        soakFile = new std::string(dir->file("soak.cwr"));
        ASSERT_TRUE(recordSoak("21", "2500", *soakFile)) << "the soak could not record";
    }
    static void TearDownTestSuite() { delete soakFile; }

    static std::string soak() { return fileBytes(*soakFile); }

    static ScratchDir* dir;
    static std::string* soakFile;
};
ScratchDir* Verification::dir = new ScratchDir;
std::string* Verification::soakFile = nullptr;

TEST_F(Verification, EntersEachLostGameWithThePointsTheGamesOwnReplayBanks) {
    const Verdict verdict = verifyRecording(soak(), limits);
    ASSERT_FALSE(verdict.refused()) << verdict.refusal;
    const std::vector<int32_t> printed = pointsPrintedByTheGame(*soakFile);
    // The soak's run stops in the middle of its last game, which never ends.
    ASSERT_GE(printed.size(), 2u) << "the soak's run lost no game";
    ASSERT_EQ(verdict.games.size(), printed.size() - 1);
    uint64_t frames = 0;
    for (std::size_t game = 0; game < verdict.games.size(); ++game) {
        EXPECT_TRUE(verdict.games[game].lost) << "game " << game + 1;
        EXPECT_EQ(verdict.games[game].points, printed[game]) << "game " << game + 1;
        frames += verdict.games[game].frames;
    }
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, 2500u);
}

// Games the player quit, with long stretches outside play.
struct OwnTime {
    const char* what;
    ClockedGame game;
};

TEST_F(Verification, EntersAGameItsPlayerQuitWithItsPausesAndReBindingsAtTheirOwnPace) {
    ClockedGame paused;
    paused.pauseFrom = 100;
    paused.pauseTo = 400;
    paused.pausedMilliseconds = 700;
    ClockedGame rebound;
    rebound.rebindAt = 300;
    rebound.rebindMilliseconds = 30000;
    const OwnTime cases[] = {{"at pace", ClockedGame()},
                             {"paused for three minutes", paused},
                             {"re-binding for half a minute", rebound}};
    for (const OwnTime& own : cases) {
        SCOPED_TRACE(own.what);
        const std::string file = dir->file("own.cwr");
        ASSERT_TRUE(recordClockedGame(own.game, file));
        const Verdict verdict = verifyRecording(fileBytes(file), limits);
        ASSERT_FALSE(verdict.refused()) << verdict.refusal;
        ASSERT_EQ(verdict.games.size(), 1u);
        EXPECT_FALSE(verdict.games[0].lost);
        EXPECT_EQ(verdict.games[0].frames, own.game.frames);
    }
}

TEST_F(Verification, RefusesEverySpoiltRecordingWithTheReplaysOwnReason) {
    const std::vector<Spoilt> cases = spoiltRecordings(*soakFile, *dir);
    ASSERT_FALSE(cases.empty());
    for (const Spoilt& spoilt : cases) {
        SCOPED_TRACE(spoilt.what);
        const Verdict verdict = verifyRecording(spoilt.bytes, limits);
        EXPECT_NE(verdict.refusal.find(spoilt.reason), std::string::npos) << verdict.refusal;
        EXPECT_TRUE(verdict.games.empty());
    }
}

TEST_F(Verification, AReplayBeyondTheBoardsLimitsIsRefused) {
    VerificationLimits few = limits;
    few.frames = 100;
    EXPECT_EQ(verifyRecording(soak(), few).refusal,
              "the recording is longer than the board replays: more than 100 frames");
    // The soak's 2500 frames take the replay far longer than a millisecond.
    VerificationLimits instant = limits;
    instant.time = std::chrono::milliseconds(1);
    EXPECT_EQ(verifyRecording(soak(), instant).refusal,
              "the replay took longer than the board allows: 1 ms");
}

// Frames of 41 ms with a stretch of other frames: (frames, milliseconds).
struct PaceCase {
    const char* what;
    uint32_t stretchFrames;
    uint32_t stretchMilliseconds;
    bool judged;
    bool slowed;
};

TEST(PaceWatch, JudgesTenSecondsOfPlayAtATime) {
    const PaceCase cases[] = {
        {"steady", 0, 41, true, false},
        {"a stall of two seconds", 1, 2000, true, false},
        {"a stall of three seconds", 1, 3000, true, true},
        {"every frame a third slower", 500, 55, true, true},
        {"every frame a fifth slower", 500, 49, true, false},
        {"a long pause", 300, 5000, false, false},
    };
    for (const PaceCase& pace : cases) {
        SCOPED_TRACE(pace.what);
        PaceWatch watch;
        uint32_t clock = 0;
        uint64_t frame = 0;
        for (; frame < 300; ++frame) {
            watch.frameEnded(frame + 1, clock += 41, true);
        }
        for (uint32_t stretch = 0; stretch < pace.stretchFrames; ++stretch, ++frame) {
            watch.frameEnded(frame + 1, clock += pace.stretchMilliseconds, pace.judged);
        }
        for (; frame < 1500; ++frame) {
            watch.frameEnded(frame + 1, clock += 41, true);
        }
        EXPECT_EQ(!watch.slowed().empty(), pace.slowed) << watch.slowed();
    }
}

}  // namespace
