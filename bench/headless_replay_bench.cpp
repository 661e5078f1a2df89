// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast a recording is verified: replays of games the soak's player plays
// in the real frame loop, every frame checked against the recorded one. The
// headless replay, which paints nothing, on a stretch of play and on an hour
// of it (87805 frames); and the same replay painting every frame on a window
// no one sees, as the headless replay once did, on the stretch. Counters
// per second of the CPU: frames_per_second, and hours_verified_per_core_second,
// hours of play checked in a second of one core.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "audio/stream.h"
#include "field/field.h"
#include "input/key_bindings.h"
#include "replay/recorder.h"
#include "replay/recording_player.h"
#include "score/score.h"
#include "shell/frame.h"
#include "shell/fresh_start.h"
#include "shell/session.h"
#include "soak/player.h"
#include "soak/soak_outside.h"
#include "soak/virtual_keyboard.h"
#include "support/scratch_dir.h"

namespace {

// 87805 frames of 41 ms: the first to end past the hour.
constexpr int64_t framesPerHour = (3600 * 1000 + 40) / 41;
constexpr int64_t stretchFrames = 10000;
constexpr uint32_t soakSeed = 5;

// The soak's player at the keys of the game's own frame loop, in the soak's
// world, for so many frames: it makes its moves as each frame asks for the
// held keys, and a new game gives it a fresh temperament.
class SoakHand final : public Outside {
  public:
    explicit SoakHand(int64_t frames) : framesLeft(frames) {}

    uint32_t seed() override {
        if (started) {
            player.newGame();
        }
        started = true;
        return world.seed();
    }
    bool pollEvent(SDL_Event& event) override { return world.pollEvent(event); }
    const Uint8* keyState() override {
        world.advance(frameMilliseconds);
        player.play(*getField(false), keyboard);
        return world.keyState();
    }
    uint32_t ticks() override { return world.ticks(); }
    void delay(uint32_t milliseconds) override { world.delay(milliseconds); }
    bool soundRunning(bool streamRuns) override { return world.soundRunning(streamRuns); }
    void frameDone() override {
        keyboard.endFrame();
        --framesLeft;
    }
    Standing standing() const override {
        return framesLeft > 0 ? Standing::playing : Standing::exhausted;
    }

  private:
    VirtualKeyboard keyboard;
    Player player{soakSeed};
    SoakOutside world{soakSeed, keyboard};
    int64_t framesLeft;
    bool started = false;
};

// The console lines of the games played and replayed, out of the figures.
class QuietConsole {
  public:
    QuietConsole() : saved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        dup2(fileno(nowhere), STDOUT_FILENO);
        std::fclose(nowhere);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

  private:
    int saved;
};

void startAsANewRun() {
    startAsTheFirstGame();
    getScore(true);
}

// A recording of the soak's play, made once a run for each length. It is
// played unseen, which the shell's tests hold to be the drawn game.
const std::string& soakRecording(int64_t frames) {
    static ScratchDir dir;
    static std::map<int64_t, std::string> made;
    if (made.count(frames) != 0) {
        return made[frames];
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    leaveAudioOff();
    bindKeysWithoutFile({SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_l, SDLK_p, SDLK_SPACE});
    const std::string path = dir.file("soak" + std::to_string(frames) + ".cwr");
    SoakHand hand(frames);
    std::string problem;
    std::unique_ptr<Recorder> recorder = Recorder::create(path, hand, bindingsInForce(), problem);
    if (recorder) {
        const QuietConsole quiet;
        startAsANewRun();
        setOutside(recorder.get());
        setFramesSeen(false);
        playGames();
        setFramesSeen(true);
        setOutside(nullptr);
        recorder->finish();
    }
    return made[frames] = path;
}

// Replays the recording from a new run's start, as the game's own --replay
// does; false unless it replayed exactly.
bool replayedExactly(const std::string& path, bool headless) {
    startAsANewRun();
    std::string problem;
    const std::unique_ptr<RecordingPlayer> player = RecordingPlayer::open(path, false, problem);
    if (!player) {
        return false;
    }
    const QuietConsole quiet;
    return replayRecording(*player, *player, headless) == 0;
}

void replayEveryIteration(benchmark::State& state, bool headless) {
    const int64_t frames = state.range(0);
    const std::string& path = soakRecording(frames);
    for (auto _ : state) {
        if (!replayedExactly(path, headless)) {
            state.SkipWithError("the recording did not replay exactly");
            break;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hours_verified_per_core_second"] = benchmark::Counter(
        static_cast<double>(frames) / framesPerHour, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_HeadlessReplay(benchmark::State& state) {
    replayEveryIteration(state, true);
}
BENCHMARK(BM_HeadlessReplay)->Arg(stretchFrames)->Arg(framesPerHour)->Unit(benchmark::kMillisecond);

// What every frame cost while the headless replay painted it on the window
// of the window-less video driver.
void BM_ReplayPaintingUnseenFrames(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    leaveAudioOff();
    replayEveryIteration(state, false);
}
BENCHMARK(BM_ReplayPaintingUnseenFrames)->Arg(stretchFrames)->Unit(benchmark::kMillisecond);

}  // namespace
