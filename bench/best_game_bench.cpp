// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What keeping best games costs: the memory an hour of play recorded in
// memory takes (the counter bytes_per_hour), and the time of keeping a game
// of an hour at its end, recording and table each written whole and synced,
// in a folder already holding ten games.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "best/best_keeper.h"
#include "best/memory_recording.h"
#include "replay/recorder.h"
#include "support/scratch_dir.h"

namespace {

// 87805 frames of 41 ms.
constexpr int framesPerHour = 3600 * 1000 / 41;

// A player's hour: a key pressed every twelfth frame (five a second), the
// clock moving 41 ms a frame.
class PlayingWorld final : public Outside {
  public:
    uint32_t seed() override { return 1; }
    bool pollEvent(SDL_Event& event) override {
        if (!eventDue) {
            return false;
        }
        eventDue = false;
        event = SDL_Event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_d;
        return true;
    }
    const Uint8* keyState() override {
        eventDue = ++frame % 12 == 0;
        keys[SDLK_s] = frame % 48 < 6 ? 1 : 0;
        return keys;
    }
    uint32_t ticks() override { return clock += 41; }
    void delay(uint32_t) override {}
    bool soundRunning(bool) override { return true; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

  private:
    Uint8 keys[SDLK_LAST] = {};
    uint32_t clock = 0;
    uint32_t frame = 0;
    bool eventDue = false;
};

std::string recordAnHour() {
    PlayingWorld world;
    MemoryRecording memory;
    std::string problem;
    auto recorder =
        Recorder::createOn(memory.stream(), "memory", world,
                           {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_l, SDLK_p, SDLK_SPACE}, problem);
    for (int frame = 0; frame < framesPerHour; ++frame) {
        recorder->keyState();
        SDL_Event event;
        while (recorder->pollEvent(event)) {
        }
        recorder->ticks();
        recorder->soundRunning(true);
        recorder->ticks();
        recorder->frameDone();
    }
    recorder->finish();
    return memory.bytes();
}

void BM_AnHourRecordedInMemory(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = recordAnHour().size();
    }
    state.counters["bytes_per_hour"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AnHourRecordedInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KeepingAnHourLongBestGame(benchmark::State& state) {
    const std::string recording = recordAnHour();
    ScratchDir dir;
    BestKeeper keeper(dir.path());
    int points = 0;
    for (int game = 0; game < 10; ++game) {
        keeper.keep({++points, "2026-01-01T00:00:00Z", framesPerHour, {}}, recording);
    }
    for (auto _ : state) {
        keeper.keep({++points, "2026-01-01T00:00:01Z", framesPerHour, {}}, recording);
    }
    state.counters["recording_bytes"] = static_cast<double>(recording.size());
}
BENCHMARK(BM_KeepingAnHourLongBestGame)->Unit(benchmark::kMillisecond);

}  // namespace
