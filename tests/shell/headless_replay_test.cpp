// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A headless replay paints nothing, yet leaves the game in every frame as a
// drawn replay does. Held against one on the soak's recordings, frame by
// frame: the state the replay checks, every spark's flight and colour, the
// glow's colours (which draw from the same sequence as the pieces), then the
// console lines and the exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/stream.h"
#include "field/field.h"
#include "input/key_bindings.h"
#include "render/particles.h"
#include "render/screen.h"
#include "replay/game_digest.h"
#include "replay/recording_player.h"
#include "score/score.h"
#include "shell/fresh_start.h"
#include "shell/session.h"
#include "support/particle_drain.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

// Soak runs that sweep rows, clear colour groups, chain, burst hard-dropped
// pieces, lose games and start new ones within their frames.
struct SoakRun {
    const char* seed;
    const char* frames;
};
const SoakRun soakRuns[] = {{"5", "2500"}, {"21", "2500"}};

// What a frame left of the game.
struct FrameState {
    uint32_t checked;        // the replay's own check of the game's state
    std::size_t sparkCount;  // part of the check, and readable
    uint32_t sparks;         // each spark's place, speed, colour and life
    uint32_t glow;           // the glow colours the frame asked for
    bool operator==(const FrameState& other) const {
        return checked == other.checked && sparkCount == other.sparkCount &&
               sparks == other.sparks && glow == other.glow;
    }
};

std::ostream& operator<<(std::ostream& out, const FrameState& state) {
    return out << "check " << state.checked << ", " << state.sparkCount << " sparks "
               << state.sparks << ", glow " << state.glow;
}

Fnv1a glowOfFrame;

void noteGlow(const GlowColor& color) {
    for (const uint8_t channel : color) {
        glowOfFrame.add(channel);
    }
}

uint32_t sparksNow() {
    Fnv1a sparks;
    for (const Particle* spark : getParticles()) {
        for (const int32_t value : {spark->x, spark->y, spark->dx, spark->dy, spark->life}) {
            sparks.add32(static_cast<uint32_t>(value));
        }
        sparks.add(spark->color.red);
        sparks.add(spark->color.green);
        sparks.add(spark->color.blue);
    }
    return sparks.value();
}

// Passes the recording's answers on to the game, and notes the game's state
// at the end of every frame, before the recording checks it.
class FrameWatch final : public Outside {
  public:
    explicit FrameWatch(RecordingPlayer& player) : player(player) {}

    uint32_t seed() override { return player.seed(); }
    bool pollEvent(SDL_Event& event) override { return player.pollEvent(event); }
    const Uint8* keyState() override { return player.keyState(); }
    uint32_t ticks() override { return player.ticks(); }
    void delay(uint32_t milliseconds) override { player.delay(milliseconds); }
    bool soundRunning(bool streamRuns) override { return player.soundRunning(streamRuns); }
    void frameDone() override {
        Fnv1a checked;
        addGameState(checked);
        frames.push_back(
            {checked.value(), getParticles().size(), sparksNow(), glowOfFrame.value()});
        glowOfFrame = Fnv1a();
        player.frameDone();
    }
    Standing standing() const override { return player.standing(); }

    std::vector<FrameState> frames;

  private:
    RecordingPlayer& player;
};

struct Replayed {
    std::vector<FrameState> frames;
    int status = -1;
    std::string lines;     // standard output
    std::string problems;  // standard error
};

// Records a soak run with the soak's own program, which plays the drawn game.
bool recordSoak(const SoakRun& run, const std::string& file) {
    const char* const arguments[] = {CHROMAWELL_SOAK_BINARY, run.seed, run.frames, "0",
                                     file.c_str(),           nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t soak = 0;
    const int spawned = posix_spawn(&soak, arguments[0], &quiet, nullptr,
                                    const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return spawned == 0 && waitpid(soak, &status, 0) == soak && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class HeadlessReplay : public testing::Test {
  protected:
    void SetUp() override {
        forgetKeyConfig();
        leaveAudioOff();
        setGlowColorObserver(noteGlow);
    }
    void TearDown() override {
        setGlowColorObserver(nullptr);
        startAsTheFirstGame();
        getScore(true);
        drainParticles();
        forgetKeyConfig();
        SDL_Quit();
    }

    // Replays the file from the run's start, as a new process would.
    Replayed replay(const std::string& file, bool headless) {
        startAsTheFirstGame();
        getScore(true);
        glowOfFrame = Fnv1a();
        Replayed replayed;
        std::string problem;
        const std::unique_ptr<RecordingPlayer> player = RecordingPlayer::open(file, false, problem);
        EXPECT_TRUE(player) << problem;
        if (!player) {
            return replayed;
        }
        FrameWatch watch(*player);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        replayed.status = replayRecording(*player, watch, headless);
        replayed.lines = testing::internal::GetCapturedStdout();
        replayed.problems = testing::internal::GetCapturedStderr();
        replayed.frames = std::move(watch.frames);
        return replayed;
    }

    ScratchDir dir;
};

TEST_F(HeadlessReplay, LeavesEveryFrameOfTheSoaksGamesAsTheDrawnReplayDoes) {
    for (const SoakRun& run : soakRuns) {
        SCOPED_TRACE(testing::Message() << "soak seed " << run.seed);
        const std::string file = dir.file(std::string("soak") + run.seed + ".cwr");
        ASSERT_TRUE(recordSoak(run, file)) << "the soak could not record its run";
        const Replayed drawn = replay(file, false);
        ASSERT_EQ(drawn.status, 0) << drawn.problems;
        ASSERT_EQ(drawn.frames.size(), std::stoul(run.frames));
        const Replayed headless = replay(file, true);
        for (std::size_t frame = 0; frame < drawn.frames.size(); ++frame) {
            ASSERT_LT(frame, headless.frames.size()) << "the headless replay ended early";
            ASSERT_EQ(headless.frames[frame], drawn.frames[frame]) << "frame " << frame + 1;
        }
        EXPECT_EQ(headless.frames.size(), drawn.frames.size());
        EXPECT_EQ(headless.lines, drawn.lines);
        EXPECT_EQ(headless.problems, drawn.problems);
        EXPECT_EQ(headless.status, drawn.status);
    }
}

}  // namespace
