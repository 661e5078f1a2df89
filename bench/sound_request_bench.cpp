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

// On a machine without sound every request tries to start the audio again,
// so a frame full of shattering blocks pays for as many attempts.
void BM_SoundRequest(benchmark::State& state) {
    const QuietStandardError quiet;
    initAudio();
    state.SetLabel(audioStarted ? "audio running" : "audio cannot start: each request retries");
    for (auto _ : state) {
        playSound(0, 3, 5, soundMoveLeft);
    }
}
BENCHMARK(BM_SoundRequest);

}  // namespace
