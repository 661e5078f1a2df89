// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game played with a pad, recorded as the game records a live one (the pad
// beside the keyboard, under the recorder), replays exactly: the recording
// holds only keys.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "audio/stream.h"
#include "field/field.h"
#include "input/key_bindings.h"
#include "input/pad_world.h"
#include "replay/recorder.h"
#include "replay/recording_player.h"
#include "score/score.h"
#include "shell/fresh_start.h"
#include "shell/game.h"
#include "shell/session.h"
#include "support/pad_events.h"
#include "support/particle_drain.h"
#include "support/working_dir.h"

namespace {

// A scripted pad drives the whole game here: PadPlayer hands out events by frame number, PadWorld
// wraps it, and the Recorder wraps PadWorld, so each answer passes through all three before
// runGame sees it. The test then resets the game and feeds it the file alone. Frames count from 0,
// so the quit event filed under 60 arrives in the 61st frame.
constexpr int lastFrame = 60;

// A live world whose player holds a pad and no keyboard: the pad's events
// of every frame, then the close button after the last.
class PadPlayer final : public Outside {
  public:
    uint32_t seed() override { return 4242; }
    bool pollEvent(SDL_Event& event) override {
        // Indexing the map adds an empty list for a frame with no script, which then simply
        // reports no event.
        std::vector<SDL_Event>& waiting = events[frame];
        if (polled < waiting.size()) {
            event = waiting[polled++];
            return true;
        }
        return false;
    }
    const Uint8* keyState() override { return keyboard; }
    // Every call moves the clock on 7 ms, so time passes even without a delay and the run is the
    // same each time.
    uint32_t ticks() override { return clock += 7; }
    void delay(uint32_t milliseconds) override { clock += milliseconds; }
    bool soundRunning(bool) override { return false; }
    void frameDone() override {
        ++frame;
        // Without this reset, the next frame's list would be read from the middle and its first
        // events lost.
        polled = 0;
    }
    Standing standing() const override { return Standing::playing; }

    std::map<int, std::vector<SDL_Event>> events;

  private:
    Uint8 keyboard[SDLK_LAST] = {};
    int frame = 0;
    std::size_t polled = 0;
    uint32_t clock = 0;
};

class PadGame : public testing::Test {
  protected:
    void SetUp() override {
        forgetKeyConfig();
        leaveAudioOff();
        startAsTheFirstGame();
        getScore(true);
    }
    void TearDown() override {
        getField(true);
        getScore(true);
        drainParticles();
        forgetKeyConfig();
        SDL_Quit();
    }

    ScratchWorkingDir dir;
};

TEST_F(PadGame, RecordsKeysThatReplayExactly) {
    PadPlayer player;
    // The hat is held left from frame 2 until it is centred in frame 12, so the recording covers a
    // held direction as well as short presses.
    player.events[2] = {padHat(SDL_HAT_LEFT)};
    player.events[12] = {padHat(SDL_HAT_CENTERED), padButton(1, true)};
    player.events[13] = {padButton(1, false), padAxis(1, 30000)};
    player.events[20] = {padAxis(1, 0), padAxis(0, 32767)};
    player.events[26] = {padAxis(0, 100), padHat(SDL_HAT_UP)};
    player.events[27] = {padHat(SDL_HAT_CENTERED)};
    player.events[40] = {padButton(7, true)};
    player.events[lastFrame] = {clearedEvent(SDL_QUIT)};
    PadWorld padded(player);
    const std::string path = dir.file("pad.cwr");
    std::string problem;
    std::unique_ptr<Recorder> recorder = Recorder::create(path, padded, bindingsInForce(), problem);
    ASSERT_TRUE(recorder) << problem;
    setOutside(recorder.get());
    EXPECT_EQ(runGame(), gameQuit);
    // The game must let go of the recorder before finish, and before the local pointer destroys
    // it.
    setOutside(nullptr);
    ASSERT_TRUE(recorder->finish());
    EXPECT_TRUE(getField(false)->paused) << "Start paused the game";

    // The reset clears the pause left by the live run, so the last check can pass only if the
    // replay itself paused the game.
    startAsTheFirstGame();
    getScore(true);
    std::unique_ptr<RecordingPlayer> replay = RecordingPlayer::open(path, false, problem);
    ASSERT_TRUE(replay) << problem;
    EXPECT_EQ(replayRecording(*replay, *replay, true), 0);
    EXPECT_FALSE(replay->failed());
    EXPECT_TRUE(getField(false)->paused);
}

}  // namespace
