// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "audio/sound.h"
#include "audio/stream.h"

namespace {

// Every failed start prints its reason; a few million of them would bury
// the benchmark's own report.
class QuietStandardError {
  public:
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        close(devNull);
    }
    ~QuietStandardError() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

  private:
    int saved;
};

int64_t frozenClock() {
    return 0;
}

int64_t stepClock = 0;

// Two seconds on at every reading: each request makes a real attempt.
int64_t steppingClock() {
    return stepClock += 2000;
}

// On a machine without sound a request between two attempts fails at once
// with the last attempt's report, so a frame full of shattering blocks pays
// this for each of them.
void BM_SoundRequest(benchmark::State& state) {
    const QuietStandardError quiet;
    setAudioRetryClock(frozenClock);
    initAudio();
    state.SetLabel(audioStarted ? "audio running" : "audio cannot start: between attempts");
    for (auto _ : state) {
        playSound(0, 3, 5, soundMoveLeft);
    }
    setAudioRetryClock(nullptr);
}
BENCHMARK(BM_SoundRequest);

// The attempt itself, which a request makes at most once every two seconds:
// PortAudio started from nothing, the devices probed, and all of it given
// back again.
void BM_SoundRequestAttemptingToStart(benchmark::State& state) {
    const QuietStandardError quiet;
    setAudioRetryClock(steppingClock);
    initAudio();
    state.SetLabel(audioStarted ? "audio running" : "audio cannot start: an attempt each");
    for (auto _ : state) {
        playSound(0, 3, 5, soundMoveLeft);
    }
    setAudioRetryClock(nullptr);
}
BENCHMARK(BM_SoundRequestAttemptingToStart)->Unit(benchmark::kMillisecond);

}  // namespace
