// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What recording costs a frame, as a share of the 41 ms slot (the counter
// percent_of_frame_slot): the questions one busy frame asks of the outside
// world, answered by a stand-in for the live world, first directly and then
// through the recorder, which writes them and a check of the game's state
// into a file. The difference between the two is the recording's cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <random>

#include "busy_world.h"
#include "field/field.h"
#include "platform/random_draws.h"
#include "replay/recorder.h"
#include "score/score.h"
#include "support/test_grid.h"

namespace {

constexpr double frameSlotSeconds = 0.041;

void reportShareOfSlot(benchmark::State& state) {
    state.counters["percent_of_frame_slot"] =
        benchmark::Counter(frameSlotSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// A well two-thirds full with a piece in play: what the recorder's check
// reads after every frame.
void layBusyWell() {
    seedRand(1);
    getScore(true)->addBonus(bonusRows, 2);
    Field* field = getField(true);
    std::minstd_rand dice(5);
    layPicture(field->grid, randomPicture(dice, 5, 5, 66));
    field->currentQuad = field->makeQuad();
}

// The questions of one frame, in the frame loop's order.
void askFrame(Outside& world) {
    benchmark::DoNotOptimize(world.keyState());
    SDL_Event event;
    while (world.pollEvent(event)) {
        benchmark::DoNotOptimize(event);
    }
    benchmark::DoNotOptimize(world.ticks());
    benchmark::DoNotOptimize(world.soundRunning(true));
    benchmark::DoNotOptimize(world.ticks());
    world.frameDone();
    benchmark::DoNotOptimize(world.ticks());
    world.delay(30);
    benchmark::DoNotOptimize(world.ticks());
}

void BM_FrameQuestions(benchmark::State& state) {
    layBusyWell();
    BusyWorld world(4, 13);
    for (auto _ : state) {
        askFrame(world);
    }
    reportShareOfSlot(state);
}
BENCHMARK(BM_FrameQuestions);

void BM_FrameQuestionsRecorded(benchmark::State& state) {
    layBusyWell();
    char path[] = "/tmp/chromawell-bench-XXXXXX";
    close(mkstemp(path));
    BusyWorld world(4, 13);
    std::string problem;
    auto recorder = Recorder::create(
        path, world, {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_l, SDLK_p, SDLK_SPACE}, problem);
    for (auto _ : state) {
        askFrame(*recorder);
    }
    recorder.reset();
    unlink(path);
    reportShareOfSlot(state);
}
BENCHMARK(BM_FrameQuestionsRecorded);

}  // namespace
