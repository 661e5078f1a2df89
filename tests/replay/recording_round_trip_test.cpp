// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game's answers from the outside world, written by the recorder and given
// back by the player in the same order, frame by frame, with the checks of
// every frame holding.

#include <gtest/gtest.h>

#include <chrono>

#include "field/field.h"
#include "input/configure_keys.h"
#include "input/key_bindings.h"
#include "replay/recorder.h"
#include "replay/recording_format.h"
#include "replay/recording_player.h"
#include "support/recording_script.h"
#include "support/working_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::array<SDLKey, actionCount> someBindings = {SDLK_j, SDLK_l,      SDLK_i,    SDLK_k,
                                                      SDLK_q, SDLK_RETURN, SDLK_PAUSE};

class RecordingRoundTrip : public testing::Test {
  protected:
    void SetUp() override {
        forgetKeyConfig();
        getField(true);
    }
    void TearDown() override {
        setOutside(nullptr);
        forgetKeyConfig();
    }

    // Records the script's answers as a live world would give them.
    void record(const Script& script) {
        ScriptedOutside live(script);
        std::string problem;
        const auto recorder = Recorder::create(path, live, someBindings, problem);
        ASSERT_TRUE(recorder) << problem;
        const Conversation conversation = askAll(*recorder, script);
        ASSERT_EQ(conversation.wrongAnswer, "");
        ASSERT_EQ(live.mismatch, "");
        ASSERT_TRUE(recorder->finish());
    }

    // Records the clock readings of one frame and replays them: each must
    // come back as it was given.
    void expectClockReadingsComeBack(Script script) {
        script.push_back({Question::frameDone});
        record(script);
        const auto player = open();
        ASSERT_TRUE(player);
        EXPECT_EQ(askAll(*player, script).wrongAnswer, "");
        EXPECT_FALSE(player->failed());
    }

    std::unique_ptr<RecordingPlayer> open(bool keepsPace = false) {
        std::string problem;
        auto player = RecordingPlayer::open(path, keepsPace, problem);
        EXPECT_TRUE(player) << problem;
        return player;
    }

    ScratchWorkingDir dir;
    const std::string path = dir.file("game.cwr");
};

TEST_F(RecordingRoundTrip, EveryAnswerComesBackInTurnAndTheReplayEndsWithTheRecording) {
    const Script script = sampleGame(30);
    record(script);
    const auto player = open();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->header().seed, 1234567u);
    EXPECT_EQ(player->header().bindings, someBindings);
    EXPECT_EQ(player->header().gameVersion, CHROMAWELL_VERSION);
    testing::internal::CaptureStderr();
    const Conversation replayed = askAll(*player, script);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(replayed.wrongAnswer, "");
    EXPECT_EQ(replayed.asked, script.size());
    EXPECT_EQ(player->standing(), Standing::exhausted);
    EXPECT_FALSE(player->failed());
}

// A game kept while it plays on: the copy holds the frames recorded so far,
// whole, and replays them as a recording finished there, without a word;
// the recording itself goes on to its end and replays whole.
TEST_F(RecordingRoundTrip, ACopyMadeMidFrameReplaysTheWholeFramesBeforeItAndEndsThere) {
    const Script script = sampleGame(20);
    std::size_t framesDone = 0;
    std::size_t tenthFrameEnd = 0;
    for (std::size_t index = 0; framesDone < 10; ++index) {
        if (script[index].kind == Question::frameDone && ++framesDone == 10) {
            tenthFrameEnd = index + 1;
        }
    }
    // Into the eleventh frame: its held keys and its first event are asked.
    const std::size_t copiedAt = tenthFrameEnd + 2;
    ScriptedOutside live(script);
    std::string problem;
    const auto recorder = Recorder::create(path, live, someBindings, problem);
    ASSERT_TRUE(recorder) << problem;
    const Script before(script.begin(), script.begin() + copiedAt);
    const Script after(script.begin() + copiedAt, script.end());
    ASSERT_EQ(askAll(*recorder, before).wrongAnswer, "");
    const std::string copy = dir.file("copy.cwr");
    ASSERT_TRUE(recorder->copyWholeFrames(copy, problem)) << problem;
    ASSERT_EQ(askAll(*recorder, after).wrongAnswer, "");
    ASSERT_TRUE(recorder->finish());

    std::unique_ptr<RecordingPlayer> copied = RecordingPlayer::open(copy, false, problem);
    ASSERT_TRUE(copied) << problem;
    testing::internal::CaptureStderr();
    const Conversation replayed = askAll(*copied, script);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(replayed.wrongAnswer, "");
    EXPECT_EQ(replayed.asked, tenthFrameEnd);
    EXPECT_EQ(copied->standing(), Standing::exhausted);
    EXPECT_FALSE(copied->failed());

    const auto whole = open();
    ASSERT_TRUE(whole);
    EXPECT_EQ(askAll(*whole, script).wrongAnswer, "");
    EXPECT_FALSE(whole->failed());
}

// The clock is written as the step from the reading before, of any size up to
// the largest the game takes for a step forward (2^31 - 1 ms, the last), also
// where SDL's millisecond count wraps around.
TEST_F(RecordingRoundTrip, ClockReadingsOfEverySizeComeBackExactly) {
    Script script = {{Question::seed, 1}};
    for (const uint32_t ticks : {0u, 127u, 128u, 100000u, 100000u, 0x70000000u, 0xe0000000u,
                                 0xfffffff0u, 0x10u, 0x8000000fu}) {
        script.push_back({Question::ticks, ticks});
    }
    expectClockReadingsComeBack(script);
}

// A step below 128 ms is the entry's tag itself; from 128 on it follows the
// long form's tag in 7-bit groups. Every step at an edge of those forms comes
// back whole: the largest short step and the smallest long one, the edges of
// every group count, the largest step the game takes for one forward, and
// steps either side of the wrap of SDL's millisecond count in each form.
TEST_F(RecordingRoundTrip, ClockStepsAtEveryEdgeOfTheirEncodingComeBackExactly) {
    Script script = {{Question::seed, 1}};
    uint32_t reading = 0;
    const auto stepBy = [&](uint32_t step) {
        reading += step;
        script.push_back({Question::ticks, reading});
    };
    for (const uint32_t step : {0u, 1u, 126u, 127u, 128u, 129u, 0x3fffu, 0x4000u, 0x1fffffu,
                                0x200000u, 0xfffffffu, 0x10000000u, clockStepLimit - 1}) {
        stepBy(step);
    }
    for (const uint32_t acrossTheWrap : {127u, 128u, 0x10000u}) {
        while (0xffffffc0u - reading >= clockStepLimit) {
            stepBy(clockStepLimit - 1);
        }
        stepBy(0xffffffc0u - reading);
        stepBy(acrossTheWrap);
    }
    expectClockReadingsComeBack(script);
}

// A re-binding polls without pause while it waits for each key: the recording
// keeps such a run of empty polls as one, and the replayed re-binding still
// gets its keys, one prompt each, into the bindings alone.
TEST_F(RecordingRoundTrip, AWaitingRebindingReplaysIntoTheBindingsWithoutTheKeyFile) {
    const std::array<SDLKey, actionCount> rebound = {SDLK_1, SDLK_2, SDLK_3, SDLK_4,
                                                     SDLK_5, SDLK_6, SDLK_7};
    Script script = {{Question::seed, 99}};
    for (const SDLKey key : rebound) {
        for (int wait = 0; wait < 1000; ++wait) {
            script.push_back({Question::poll, emptyPoll});
        }
        script.push_back({Question::poll, static_cast<uint32_t>(key)});
        script.push_back({Question::poll, emptyPoll});
    }
    script.push_back({Question::frameDone});
    ScriptedOutside live(script);
    std::string problem;
    auto recorder = Recorder::create(path, live, someBindings, problem);
    ASSERT_TRUE(recorder) << problem;
    setOutside(recorder.get());
    recorder->seed();
    keyFor(actionLeft);
    testing::internal::CaptureStderr();
    configureKeys();
    recorder->frameDone();
    ASSERT_TRUE(recorder->finish());
    ASSERT_EQ(live.mismatch, "");
    EXPECT_LT(dir.read("game.cwr").size(), 100u);

    dir.write(keyConfigFile, "1\n");
    const auto player = open();
    ASSERT_TRUE(player);
    bindKeysWithoutFile(player->header().bindings);
    setOutside(player.get());
    player->seed();
    configureKeys();
    player->frameDone();
    testing::internal::GetCapturedStderr();
    for (int action = 0; action < actionCount; ++action) {
        EXPECT_EQ(keyFor(action), rebound[action]) << actionNames[action];
    }
    EXPECT_FALSE(player->failed());
    EXPECT_EQ(dir.read(keyConfigFile), "1\n");
}

// At pace the replay sleeps until the recorded clock's next reading, so the
// recorded frames take as long again; without pace it does not sleep, and a
// long wait in the recording is never slept out.
TEST_F(RecordingRoundTrip, AtPaceTheFramesTakeAsLongAsTheyWereRecorded) {
    Script script = sampleGame(20);
    // The clock reading that ends each sleep.
    std::vector<uint32_t> sleepEnds;
    for (std::size_t index = 0; index + 1 < script.size(); ++index) {
        if (script[index].kind == Question::delay) {
            sleepEnds.push_back(script[index + 1].value);
        }
    }
    const uint32_t lastTicks = script.back().value;
    script.push_back({Question::ticks, lastTicks + 60000});
    script.push_back({Question::delay, 41});
    script.push_back({Question::ticks, lastTicks + 60041});
    record(script);
    const auto recorded = std::chrono::milliseconds(sleepEnds.back() - sleepEnds.front());
    for (const bool keepsPace : {true, false}) {
        const auto player = open(keepsPace);
        ASSERT_TRUE(player);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(askAll(*player, script).wrongAnswer, "");
        const auto taken = Clock::now() - start;
        if (keepsPace) {
            EXPECT_GE(taken, recorded);
            EXPECT_LT(taken, std::chrono::seconds(30));
        } else {
            EXPECT_LT(taken, recorded / 2);
        }
    }
}

// Two frames with a sleep between them, as the frame loop asks for it.
Script sleepBetweenTwoFrames(uint32_t asked, uint32_t slept) {
    return {{Question::seed, 1},     {Question::ticks, 1000},  {Question::frameDone},
            {Question::ticks, 1002}, {Question::delay, asked}, {Question::ticks, 1002 + slept},
            {Question::keys},        {Question::frameDone}};
}

// However long the game asks to sleep, and however far on the recording's
// clock is after it, a replay at pace sleeps at most a slot and the catch-up.
TEST_F(RecordingRoundTrip, AtPaceNoSleepOutlastsASlotAndTheCatchUp) {
    const Script script = sleepBetweenTwoFrames(20000, 20000);
    record(script);
    const auto player = open(true);
    ASSERT_TRUE(player);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(askAll(*player, script).wrongAnswer, "");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(player->failed());
}

// The viewer's Escape or close button (or Ctrl+C, which SDL turns into a
// close request), come while a replay at pace sleeps between frames, ends
// the replay there, whatever the recorded wait; other keys mean nothing.
TEST_F(RecordingRoundTrip, AtPaceEscapeOrCloseEndsTheReplayInTheSleepBetweenFrames) {
    const Script script = sleepBetweenTwoFrames(39, 60000);
    record(script);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const auto keyDown = [](SDLKey key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    };
    SDL_Event close{};
    close.type = SDL_QUIT;
    const std::pair<SDL_Event, Standing> cases[] = {{keyDown(SDLK_ESCAPE), Standing::quitAsked},
                                                    {close, Standing::quitAsked},
                                                    {keyDown(SDLK_a), Standing::playing}};
    for (auto [event, after] : cases) {
        const auto player = open(true);
        ASSERT_TRUE(player);
        const std::size_t sleep = 4;
        for (std::size_t index = 0; index < sleep; ++index) {
            ask(*player, script[index]);
        }
        SDL_PushEvent(&event);
        ask(*player, script[sleep]);
        EXPECT_EQ(player->standing(), after) << int(event.type);
        EXPECT_FALSE(player->failed());
    }
    SDL_Quit();
}

}  // namespace
