// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording counts for what its replay banks, and only whole, unforged
// recordings of this game played at the game's pace count at all: held
// against the desktop game's own replay of the soak's recordings, and
// against every way a recording can be spoilt.

#include "board/verification.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/clocked_recording.h"
#include "board/pace_watch.h"
#include "replay/recording_format.h"
#include "support/recording_layout.h"
#include "support/scratch_dir.h"

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Records a soak run with the soak's own program.
bool recordSoak(const std::string& seed, const std::string& frames, const std::string& file) {
    const std::string command = std::string(CHROMAWELL_SOAK_BINARY) + " " + seed + " " + frames +
                                " 0 '" + file + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The points each game banked, as the desktop game's own headless replay
// prints them: a game starts at "Entering main loop.", and each bank is a
// line of "N points!".
std::vector<int32_t> pointsPrintedByTheGame(const std::string& file) {
    const std::string command =
        std::string(CHROMAWELL_GAME_BINARY) + " --replay '" + file + "' --headless 2>/dev/null";
    std::FILE* lines = popen(command.c_str(), "r");
    std::vector<int32_t> games;
    char line[256];
    while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
        unsigned points = 0;
        if (std::string(line) == "Entering main loop.\n") {
            games.push_back(0);
        } else if (std::sscanf(line, "%u points!", &points) == 1 && !games.empty()) {
            games.back() += static_cast<int32_t>(points);
        }
    }
    if (lines != nullptr) {
        pclose(lines);
    }
    return games;
}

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

std::string withHeaderCheckRedone(std::string bytes, std::size_t headerEnd) {
    Fnv1a check;
    for (std::size_t index = 0; index + 4 < headerEnd; ++index) {
        check.add(static_cast<uint8_t>(bytes[index]));
    }
    for (int shift = 0; shift < 4; ++shift) {
        bytes[headerEnd - 4 + shift] = static_cast<char>(check.value() >> (8 * shift));
    }
    return bytes;
}

struct Spoilt {
    const char* what;
    std::string bytes;
    const char* reason;  // found in the refusal
};

TEST_F(Verification, RefusesEverySpoiltRecordingWithTheReplaysOwnReason) {
    const std::string whole = soak();
    const RecordingLayout layout = layoutOf(*soakFile);
    ASSERT_GT(layout.frameEnds.size(), 100u);
    const std::size_t versionAt = recordingMagicLength;
    const std::size_t gameVersionAt = versionAt + 3;

    std::string otherFormat = whole;
    otherFormat[versionAt] = 2;
    std::string otherGame = whole;
    otherGame[gameVersionAt] = '9';
    otherGame = withHeaderCheckRedone(otherGame, layout.headerEnd);
    std::string flipped = whole;
    flipped[layout.frameEnds[50] - 2] ^= 0x10;
    std::string keyAdded = whole;
    keyAdded.insert(layout.frameEnds[60], std::string("\x82\x20", 2));
    std::string headerSpoilt = whole;
    headerSpoilt[gameVersionAt] = '9';

    const std::string slowedFile = dir->file("slowed.cwr");
    ClockedGame slowedGame;
    slowedGame.frameMilliseconds = 60;
    ASSERT_TRUE(recordClockedGame(slowedGame, slowedFile));

    const Spoilt cases[] = {
        {"an empty body", "", "the recording is empty"},
        {"no recording at all", "points: 999999\n", "not a chromawell recording"},
        {"another format", otherFormat, "a recording of format version 2"},
        {"another game version", otherGame, "a recording of chromawell 9"},
        {"a damaged header", headerSpoilt, "the recording is damaged: its header is damaged"},
        {"cut short", whole.substr(0, layout.frameEnds[200]),
         "the recording ends early, after frame 201"},
        {"a byte of a frame's check flipped", flipped,
         "the replay diverges from the recording at frame 51"},
        {"a key press added", keyAdded, "the replay diverges from the recording at frame 62"},
        {"played slowly", fileBytes(slowedFile), "the game ran slower than real time"},
        {"ended before any game did", whole.substr(0, layout.frameEnds[200]) + "\x89",
         "the recording holds no game that ended"},
    };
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
