// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game recorded with real key presses in a private X server, then replayed
// headless, fast and at its pace in the window: the console it printed, the
// keys it was played with, keyconfig.txt left alone, and every picture the
// windows showed held against the frames the game's own loop draws from the
// recording, which replays in the test tree's build whichever build made it.
// Ending a replay early, and a recording that cannot be made.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "e2e/support/recorded_game.h"
#include "support/recording_layout.h"

namespace {

using namespace std::chrono_literals;

// The game was recorded with the default keys. With these (left and right,
// the drops and the turns each swapped) a replay that took its keys from the
// file would play another game.
const std::string swappedKeyFile = "100\n97\n115\n119\n112\n108\n32\n";
// Looks at a replay come a few milliseconds apart, but a busy machine can
// hold the test back past a frame or two: the replay at pace has to be seen
// showing each recorded moment, or a frame this close to it.
constexpr std::size_t momentSlack = 2;

// The re-binding's prompts in the console's standard error, without what
// else went there (a machine without sound reports it at every game start).
std::string rebindingPrompts(const std::string& errors) {
    std::string prompts;
    const std::string prompt = "Enter key for ";
    for (auto at = errors.find(prompt); at != std::string::npos; at = errors.find(prompt, at + 1)) {
        prompts += errors.substr(at, errors.find('\n', at) + 1 - at);
    }
    return prompts;
}

std::string allRebindingPrompts() {
    std::string prompts;
    for (int action = 0; action < 7; ++action) {
        prompts += rebindingPrompt(action);
    }
    return prompts;
}

const std::string quitLine = "Exited cleanly\n";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class Replays : public RecordedGameInXServer {
  protected:
    // Replays run where keyconfig.txt holds keys the recording was not made with.
    void SetUp() override { dir.write("keyconfig.txt", swappedKeyFile); }

    // The frames the looks at the recorded game found, in order.
    static FramesInOrder momentsOf(const RecordedGame& game, const ReferenceFrames& reference) {
        FramesInOrder moments(reference, true);
        for (const WindowImage& moment : game.moments) {
            moments.see(moment);
        }
        return moments;
    }
};

TEST_F(Replays, ARealGameIsRecordedThroughItsClearRebindingAndRestart) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    EXPECT_EQ(occurrences(game->output, startupLines), 2) << game->output;
    EXPECT_TRUE(endsWith(game->output, quitLine)) << game->output;
    EXPECT_EQ(rebindingPrompts(game->errors), allRebindingPrompts()) << game->errors;
    EXPECT_EQ(game->errors.find("chromawell:"), std::string::npos) << game->errors;
}

TEST_F(Replays, EveryLookAtTheRecordedGameIsAFrameOfItsReplayInOrder) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    const ReferenceFrames* reference = referenceFrames(*game);
    ASSERT_TRUE(reference);
    const FramesInOrder moments = momentsOf(*game, *reference);
    EXPECT_EQ(moments.mismatch(), "");
    EXPECT_EQ(moments.frames().size(), game->moments.size());
}

TEST_F(Replays, AHeadlessReplayPrintsWhatTheGamePrintedWithoutOpeningAWindow) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    const auto replaying = startReplay(*game, {"--headless"});
    EXPECT_FALSE(windowAppearsBeforeExit(*replaying, 60s));
    EXPECT_EQ(replaying->waitForExit(10s), 0) << replaying->errors();
    EXPECT_EQ(replaying->output(), game->output);
    EXPECT_EQ(rebindingPrompts(replaying->errors()), rebindingPrompts(game->errors))
        << replaying->errors();
    EXPECT_EQ(replaying->errors().find("chromawell:"), std::string::npos) << replaying->errors();
}

// The recording holds the keys it started with; the re-binding in it binds
// others in memory only.
TEST_F(Replays, AReplayPlaysWithTheRecordedKeysAndLeavesKeyconfigAsItWas) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    ScratchDir withoutKeyFile;
    struct Place {
        const char* name;
        const ScratchDir& workDir;
        std::optional<std::string> keyFile;
    };
    const Place places[] = {
        {"no keyconfig.txt", withoutKeyFile, std::nullopt},
        {"keys swapped", dir, swappedKeyFile},
        {"the recorded game's own, with the keys it re-bound", game->dir, reboundKeyFile},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        GameProcess replaying(place.workDir.path(), environment(), gameBinary(),
                              {"--replay", game->recording, "--headless"});
        EXPECT_EQ(replaying.waitForExit(60s), 0) << replaying.errors();
        EXPECT_EQ(replaying.output(), game->output);
        EXPECT_EQ(place.workDir.exists("keyconfig.txt"), place.keyFile.has_value());
        if (place.keyFile) {
            EXPECT_EQ(place.workDir.read("keyconfig.txt"), *place.keyFile);
        }
    }
}

// Played on a player's build of the game, made by another compiler than the
// test tree's, the game must replay in the test tree's build as well.
TEST_F(Replays, TheRecordingReplaysInTheTestTreesBuildToo) {
    if (gameBinary() == CHROMAWELL_BINARY) {
        GTEST_SKIP() << "the game under test is the test tree's build";
    }
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    GameProcess replaying(dir.path(), environment(), CHROMAWELL_BINARY,
                          {"--replay", game->recording, "--headless"});
    EXPECT_EQ(replaying.waitForExit(60s), 0) << replaying.errors();
    EXPECT_EQ(replaying.output(), game->output);
}

TEST_F(Replays, AFastReplayShowsTheRecordedFramesInOrder) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    const ReferenceFrames* reference = referenceFrames(*game);
    ASSERT_TRUE(reference);
    const WatchedReplay replay = watchReplay(*game, *reference, {"--fast"});
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.output, game->output);
    EXPECT_EQ(replay.frames.mismatch(), "");
    EXPECT_FALSE(replay.frames.frames().empty()) << "the replay was never seen";
    // Without a sleep between frames: hardly ever caught asleep (the SDL 2
    // layer sleeps a moment now and then), where a replay at pace is caught
    // so at most looks. A count, not a time, so that a busy machine that
    // slows the frames cannot fail it.
    EXPECT_LT(replay.looksAsleep * 10, replay.looksAtTheGame)
        << replay.looksAsleep << " of " << replay.looksAtTheGame << " looks";
}

TEST_F(Replays, AReplayAtPaceShowsTheRecordedMomentsAndTakesAsLongAsTheGame) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    const ReferenceFrames* reference = referenceFrames(*game);
    ASSERT_TRUE(reference);
    const FramesInOrder moments = momentsOf(*game, *reference);
    const WatchedReplay replay = watchReplay(*game, *reference, {});
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.output, game->output);
    EXPECT_EQ(replay.frames.mismatch(), "");
    for (std::size_t moment : moments.frames()) {
        EXPECT_TRUE(replay.frames.sawNear(moment, momentSlack)) << "frame " << moment;
    }
    EXPECT_GT(replay.looksAsleep, 0u) << "a replay at pace sleeps out its slots";
    // A busy machine only makes it longer.
    EXPECT_GT(replay.length, game->pace * 9 / 10);
    EXPECT_LT(replay.length, game->pace * 3 / 2 + 5s);
}

// Ended early, a replay is a quit: the lines of the frames it played, then
// the quit's. The re-binding's wait, which the replay passes at once, does
// not hold up Escape.
TEST_F(Replays, EscapeOrClosingTheWindowEndsAReplayAtPaceAfterTheFrame) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    struct Ending {
        const char* name;
        std::function<bool(const GameProcess&)> reached;
        std::function<void(XServer&)> end;
    };
    const auto printed = [game](const std::string& line) {
        return [game, line](const GameProcess& replaying) {
            return replaying.waitForOutput(line, game->pace);
        };
    };
    const auto escape = [](XServer& x) { x.pressKey("Escape"); };
    const Ending endings[] = {
        {"Escape after the clear", printed(" points!\n"), escape},
        {"the window closed at once", printed(startupLines), [](XServer& x) { x.closeWindow(); }},
        {"Escape after the re-binding",
         [game](const GameProcess& replaying) {
             return replaying.waitForErrors(rebindingPrompt(6), game->pace);
         },
         escape},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const auto replaying = startReplay(*game);
        ASSERT_TRUE(ending.reached(*replaying)) << replaying->output();
        ASSERT_TRUE(watchFor([](const WindowView& view) { return view.showsGame(); }, 10s));
        ending.end(x);
        EXPECT_EQ(replaying->waitForExit(5s), 0);
        const std::string output = replaying->output();
        ASSERT_TRUE(endsWith(output, quitLine)) << output;
        EXPECT_EQ(occurrences(output, quitLine), 1) << output;
        const std::string played = output.substr(0, output.size() - quitLine.size());
        EXPECT_EQ(game->output.rfind(played, 0), 0u) << output;
        EXPECT_EQ(occurrences(played, startupLines), 1) << output;
    }
}

// An empty name is no file's, and no less an error.
TEST_F(Replays, ARecordingThatCannotBeCreatedEndsTheGameBeforeItsWindowOpens) {
    for (const std::string& recording : {dir.file("missing/game.cwr"), std::string()}) {
        SCOPED_TRACE(recording);
        GameProcess game(dir.path(), environment(), gameBinary(), {"--record", recording});
        EXPECT_FALSE(windowAppearsBeforeExit(game, 10s));
        EXPECT_EQ(game.waitForExit(5s), 1);
        EXPECT_EQ(game.errors(), "chromawell: " + recording +
                                     ": cannot create the recording: No such file or directory\n");
        EXPECT_EQ(game.output(), "");
    }
}

// A clock step back in the recording would have the replay at pace sleep it
// out (here, more than eleven days) before the frame's check could find it:
// the replay ends at that frame, before it plays.
TEST_F(Replays, AClockGoingBackwardsEndsAReplayAtPaceAtItsFrameWithStatusThree) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    const RecordingLayout layout = layoutOf(game->recording);
    const int frame = 50;
    ASSERT_GT(layout.frameEnds.size(), static_cast<std::size_t>(frame));
    // The frame's first clock readings, as the sleep before it asks them:
    // 10^9 ms back, then 2 × 10^9 ms on.
    const std::string steps("\x80\x80\xec\x94\xa3\x0c\x80\x80\xa8\xd6\xb9\x07", 12);
    const std::string whole = game->dir.read("game.cwr");
    const std::size_t frameStart = layout.frameEnds[frame - 2];
    dir.write("backwards.cwr", whole.substr(0, frameStart) + steps + whole.substr(frameStart));
    GameProcess replaying(dir.path(), environment(), gameBinary(), {"--replay", "backwards.cwr"});
    EXPECT_EQ(replaying.waitForExit(30s), 3);
    const std::string errors = replaying.errors();
    EXPECT_EQ(occurrences(errors, "chromawell:"), 1) << errors;
    EXPECT_NE(errors.find("chromawell: backwards.cwr: the recording is damaged in frame 50: a "
                          "clock reading that goes backwards or more than 24 days ahead\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(game->output.rfind(replaying.output(), 0), 0u) << replaying.output();
}

}  // namespace
