// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scale step alone, as a share of the 41 ms slot (the counter
// percent_of_frame_slot): the 640 × 640 frame, composed at 16 bits, shown
// on a window of the display's own 32-bit pixels: in windows at scale 2 to
// 4 and at 1.5, in the windows --scale auto opens on 1920 × 1080 (972
// pixels) and 1366 × 768 (691), and full screen, centred, on a 1920 × 1080
// display (1080 pixels, scale 1.6875) and on a 3840 × 3840 one (scale 6);
// a frame whose glow changed also at a phone's 1170 pixels, the page's side
// on a phone.
// The frames' pixels are drawn at random, so that no two neighbours share a
// colour and the colour table is read as widely as a frame ever reads it.

#include <benchmark/benchmark.h>

#include "render/frame_scaler.h"
#include "support/surface.h"

namespace {

constexpr double frameSlotSeconds = 0.041;
constexpr SurfaceFormat displayFormat = {"8-8-8 in 32 bits", 32, 0xFF0000, 0x00FF00, 0x0000FF};

void reportShareOfSlot(benchmark::State& state) {
    state.counters["percent_of_frame_slot"] =
        benchmark::Counter(frameSlotSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// Every frame unlike the one before: the worst a frame can ask, and what
// the first frame after a change of window asks.
void BM_ScaleStep(benchmark::State& state, int width, int height, int side) {
    const SurfacePtr frames[] = {randomFrame(1), randomFrame(2)};
    const SurfacePtr window = makeSurface(displayFormat, width, height);
    FrameScaler scaler(*window->format, side, (width - side) / 2, (height - side) / 2);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.show(*frames[next], *window));
        next = 1 - next;
    }
    reportShareOfSlot(state);
}
BENCHMARK_CAPTURE(BM_ScaleStep, scale_2, 1280, 1280, 1280);
BENCHMARK_CAPTURE(BM_ScaleStep, scale_3, 1920, 1920, 1920);
BENCHMARK_CAPTURE(BM_ScaleStep, scale_4, 2560, 2560, 2560);
BENCHMARK_CAPTURE(BM_ScaleStep, scale_1_5, 960, 960, 960);
BENCHMARK_CAPTURE(BM_ScaleStep, auto_on_1920x1080, 972, 972, 972);
BENCHMARK_CAPTURE(BM_ScaleStep, auto_on_1366x768, 691, 691, 691);
BENCHMARK_CAPTURE(BM_ScaleStep, full_screen_1920x1080, 1920, 1080, 1080);
BENCHMARK_CAPTURE(BM_ScaleStep, full_screen_3840x3840, 3840, 3840, 3840);

// A frame of play in which the glowing frame took a step of colour: its
// rings, down both sides of the window's right half and along its top and
// bottom, change; the rest is as before.
void BM_ScaleStepGlowChanged(benchmark::State& state, int width, int height, int side) {
    const SurfacePtr frames[] = {randomFrame(1), randomFrame(1)};
    const SDL_Rect rings[] = {
        {320, 0, 320, 20}, {320, 620, 320, 20}, {320, 20, 20, 600}, {620, 20, 20, 600}};
    for (const SDL_Rect& ring : rings) {
        SDL_Rect area = ring;
        SDL_FillRect(frames[1].get(), &area, 0x8410);
    }
    const SurfacePtr window = makeSurface(displayFormat, width, height);
    FrameScaler scaler(*window->format, side, (width - side) / 2, (height - side) / 2);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.show(*frames[next], *window));
        next = 1 - next;
    }
    reportShareOfSlot(state);
}
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, scale_1, 640, 640, 640);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, scale_2, 1280, 1280, 1280);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, scale_3, 1920, 1920, 1920);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, scale_4, 2560, 2560, 2560);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, auto_on_1920x1080, 972, 972, 972);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, full_screen_1920x1080, 1920, 1080, 1080);
BENCHMARK_CAPTURE(BM_ScaleStepGlowChanged, phone_1170, 1170, 1170, 1170);

}  // namespace
