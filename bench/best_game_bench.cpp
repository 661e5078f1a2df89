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
#include "busy_world.h"
#include "replay/recorder.h"
#include "support/scratch_dir.h"

namespace {

// 87805 frames of 41 ms.
constexpr int framesPerHour = 3600 * 1000 / 41;

std::string recordAnHour() {
    // A key pressed every twelfth frame, five a second.
    BusyWorld world(12, 41);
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
