// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pad costs a frame when none is plugged in: the questions a frame
// asks the world that does not wait (the held keys, the empty event queue,
// a sleep of nothing), asked of the live world alone and of the pad's world
// around it, which also looks for a pad between frames (at most once a
// second, so about once in 24 frames' worth of these). Reported as the
// frame benchmark's share of the 41 ms slot: percent_of_frame_slot.

#include <benchmark/benchmark.h>

#include "input/pad_world.h"
#include "platform/live_outside.h"

namespace {

constexpr double frameSlotSeconds = 0.041;

bool videoStarted() {
    static const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    return started;
}

void askAsAFrameDoes(benchmark::State& state, Outside& world) {
    if (!videoStarted()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Event event;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.keyState());
        while (world.pollEvent(event)) {
        }
        world.delay(0);
    }
    state.counters["percent_of_frame_slot"] =
        benchmark::Counter(frameSlotSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_FrameQuestionsOfTheLiveWorld(benchmark::State& state) {
    LiveOutside live;
    askAsAFrameDoes(state, live);
}
BENCHMARK(BM_FrameQuestionsOfTheLiveWorld)->UseRealTime();

void BM_FrameQuestionsWithThePadLookedForAndNonePlugged(benchmark::State& state) {
    LiveOutside live;
    PadWorld padded(live);
    askAsAFrameDoes(state, padded);
}
BENCHMARK(BM_FrameQuestionsWithThePadLookedForAndNonePlugged)->UseRealTime()->MinTime(3.0);

}  // namespace
