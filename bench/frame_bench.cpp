// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one frame's work in the heaviest states the game reaches, as a
// share of the 41 ms slot: the counter percent_of_frame_slot. A frame is the
// Field's step and resolve and the composition of the window, everything but
// showing it; showing it (SDL_Flip) is measured on its own.
//
// Every iteration starts from the same state, rebuilt with the timer paused,
// so that no iteration finds less to do than the first: the rules clear rows,
// drop parts and age sparks as they would in the game.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "field/field.h"
#include "pieces/block.h"
#include "pieces/color_marks.h"
#include "platform/random_draws.h"
#include "render/particles.h"
#include "render/screen.h"
#include "score/score.h"
#include "support/reference_drawing.h"
#include "support/surface.h"

namespace {

constexpr double frameSlotSeconds = 0.041;
constexpr int windowSize = 640;
// Points come in twenties: 999980 fills the score columns but for the last.
constexpr int32_t highScore = 999980;

void reportShareOfSlot(benchmark::State& state) {
    // Time per frame divided by a hundredth of the slot.
    state.counters["percent_of_frame_slot"] =
        benchmark::Counter(frameSlotSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void removeAllParticles() {
    while (!particles.empty()) {
        delete particles.back();
    }
}

// A fresh Field and a score that fills every column, with a piece in play
// high in the well and its guides drawn under the stack.
Field* freshField() {
    seedRand(1);
    getScore(true)->addBonus(bonusGroup, highScore / 20);
    Field* field = getField(true);
    field->currentQuad = field->makeQuad();
    field->currentQuad->moveTo(4, 2);
    return field;
}

// No two neighbours share a colour, so no group is ever large enough to clear
// and every block is a group of its own.
void fillCell(Field* field, int column, int row) {
    field->grid[column][row] = new Block(column, row, static_cast<uint8_t>((column + 2 * row) % 5));
}

// Every cell full and a chain running: this frame finds all twenty rows full
// and lights them, and the chain bar glows.
void buildFullWell() {
    Field* field = freshField();
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            fillCell(field, column, row);
        }
    }
    field->chainCount = 1;
}

// A checkerboard floating above the floor, just after a clear: this frame
// splits it into ninety single-block parts, and all of them fall a row.
void buildCascade() {
    Field* field = freshField();
    for (int row = 1; row < gridRows - 1; ++row) {
        for (int column = row % 2; column < gridColumns; column += 2) {
            fillCell(field, column, row);
        }
    }
    field->chaining = true;
    field->chainCount = 1;
}

// A stack of six rows, full but for one hole each, as sparks usually fly over.
void buildStack() {
    Field* field = freshField();
    for (int row = gridRows - 6; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (column != row % gridColumns) {
                fillCell(field, column, row);
            }
        }
    }
}

struct SparkStart {
    Particle* spark;
    int32_t x, y, dx, dy;
    ParticleColor color;
};

// Half plain, half bouncy, all over the window and the field panel's edges,
// some flying out of it this frame.
std::vector<SparkStart> spawnSparks(int count) {
    seedRand(2);
    std::vector<SparkStart> sparks;
    for (int index = 0; index < count; ++index) {
        const int32_t x = drawRand() % (index % 2 == 0 ? windowSize : 321);
        const int32_t y = drawRand() % (windowSize + 1);
        const auto color = static_cast<uint8_t>(index % 6);
        if (index % 2 == 0) {
            spawnParticle(x, y, color);
        } else {
            spawnBouncyParticle(x, y, color);
        }
        Particle* spark = particles.back();
        sparks.push_back({spark, x, y, spark->dx, spark->dy, spark->color});
    }
    return sparks;
}

void restartSparks(const std::vector<SparkStart>& sparks) {
    for (const SparkStart& start : sparks) {
        start.spark->x = start.x;
        start.spark->y = start.y;
        start.spark->dx = start.dx;
        start.spark->dy = start.dy;
        start.spark->color = start.color;
        start.spark->life = 100;
    }
}

using Composer = void (*)(SDL_Surface* window);

void gameComposer(SDL_Surface* window) {
    composeScreen(window);
}

// The frame as the rules draw it, fill by fill, with the glow at magenta and
// the sparks moved on copies of their states: what the game spent before
// its drawing learnt to paint each pixel once.
void plainComposer(SDL_Surface* window) {
    static ReferenceScreen reference;
    std::vector<SparkState> sparks = sparkStates(particles);
    reference.compose(window, *getField(false), getScore(false)->shown(),
                      {{255, 0, 255}, {255, 0, 255}}, sparks);
}

void measureFrames(benchmark::State& state, Composer compose, const std::function<void()>& build) {
    SurfacePtr window = makeSurface(windowFormat, windowSize, windowSize);
    build();
    composeScreen(window.get());  // the first frame makes the panels
    for (auto _ : state) {
        state.PauseTiming();
        build();
        state.ResumeTiming();
        Field* field = getField(false);
        field->step();
        field->resolve();
        compose(window.get());
    }
    reportShareOfSlot(state);
    getField(true);
    getScore(true);
}

void BM_FrameOfAFullWellFoundFull(benchmark::State& state, Composer compose) {
    removeAllParticles();
    measureFrames(state, compose, buildFullWell);
}
BENCHMARK_CAPTURE(BM_FrameOfAFullWellFoundFull, game, gameComposer);
BENCHMARK_CAPTURE(BM_FrameOfAFullWellFoundFull, plain, plainComposer);

// The same with colour patterns on: the marks live in the cached block
// tiles, so a frame costs what it costs without them.
void BM_FrameOfAFullWellFoundFullWithPatterns(benchmark::State& state) {
    removeAllParticles();
    setColorMarks(true);
    measureFrames(state, gameComposer, buildFullWell);
    setColorMarks(false);
}
BENCHMARK(BM_FrameOfAFullWellFoundFullWithPatterns);

void BM_FrameOfACascadeSplitting(benchmark::State& state, Composer compose) {
    removeAllParticles();
    measureFrames(state, compose, buildCascade);
}
BENCHMARK_CAPTURE(BM_FrameOfACascadeSplitting, game, gameComposer);
BENCHMARK_CAPTURE(BM_FrameOfACascadeSplitting, plain, plainComposer);

void BM_FrameOfAThousandSparks(benchmark::State& state, Composer compose) {
    removeAllParticles();
    const std::vector<SparkStart> sparks = spawnSparks(1000);
    measureFrames(state, compose, [&sparks] {
        buildStack();
        restartSparks(sparks);
    });
    removeAllParticles();
}
BENCHMARK_CAPTURE(BM_FrameOfAThousandSparks, game, gameComposer);
BENCHMARK_CAPTURE(BM_FrameOfAThousandSparks, plain, plainComposer);

// A thousand sparks at the end of their life: the pass deletes every one.
void BM_FrameOfAThousandSparksGoingOut(benchmark::State& state, Composer compose) {
    removeAllParticles();
    measureFrames(state, compose, [] {
        removeAllParticles();
        for (const SparkStart& start : spawnSparks(1000)) {
            start.spark->life = 0;
        }
        buildStack();
    });
    removeAllParticles();
}
BENCHMARK_CAPTURE(BM_FrameOfAThousandSparksGoingOut, game, gameComposer);

// The game's window, opened at the first need and kept for every repetition:
// null, with SDL's error set, when there is no X server to open it on.
SDL_Surface* gameWindow() {
    static SDL_Surface* screen = nullptr;
    if (screen == nullptr && SDL_Init(SDL_INIT_VIDEO) == 0) {
        screen = SDL_SetVideoMode(windowSize, windowSize, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    }
    return screen;
}

// Showing a composed frame needs a real window, and so an X server.
void BM_Flip(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X server (DISPLAY is not set): run it under Xvfb to measure");
        return;
    }
    SDL_Surface* screen = gameWindow();
    if (screen == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    removeAllParticles();
    buildFullWell();
    composeScreen(screen);
    for (auto _ : state) {
        SDL_Flip(screen);
    }
    reportShareOfSlot(state);
    getField(true);
    getScore(true);
}
// The X server does most of the work, so the clock on the wall counts.
BENCHMARK(BM_Flip)->UseRealTime();

}  // namespace
