// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the board spends on a recording: its verification (a child process
// that replays it headless), the same for a body that is no recording, which
// is the cost of the child and its verdict alone, and the entry of a game in
// the board's SQLite file or in PostgreSQL. Timed on the wall clock, since
// the replay's work is done in the child.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "board/board_store.h"
#include "board/clocked_recording.h"
#include "board/postgres_cluster.h"
#include "board/recording_digest.h"
#include "board/soak_games.h"
#include "board/verification.h"
#include "support/scratch_dir.h"

namespace {

constexpr int64_t framesPerHour = 87805;

ScratchDir& benchDir() {
    static ScratchDir dir;
    return dir;
}

// Games recorded in a child process, so that this one stays as new for the
// verifications' children.
const std::string& recordingOf(int64_t frames) {
    static std::map<int64_t, std::string> made;
    if (made.count(frames) == 0) {
        ClockedGame game;
        game.frames = static_cast<uint32_t>(frames);
        const std::string path = benchDir().file("clocked" + std::to_string(frames) + ".cwr");
        made[frames] = recordClockedGame(game, path) ? fileBytes(path) : std::string();
    }
    return made[frames];
}

void BM_VerifyRecording(benchmark::State& state) {
    const std::string& recording = recordingOf(state.range(0));
    const VerificationLimits limits;
    for (auto _ : state) {
        const Verdict verdict = verifyRecording(recording, limits);
        if (verdict.refused()) {
            state.SkipWithError(verdict.refusal.c_str());
            break;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hours_verified_per_second"] =
        benchmark::Counter(static_cast<double>(state.range(0)) / framesPerHour,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VerifyRecording)
    ->Arg(10000)
    ->Arg(framesPerHour)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RefuseWhatIsNoRecording(benchmark::State& state) {
    const VerificationLimits limits;
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifyRecording("no recording", limits));
    }
}
BENCHMARK(BM_RefuseWhatIsNoRecording)->UseRealTime()->Unit(benchmark::kMicrosecond);

// An entry in a new board: an SQLite file, or a database of a PostgreSQL of
// the benchmark's own, reached on its socket.
void BM_EnterAGame(benchmark::State& state, bool postgres) {
    std::string problem;
    const std::string database =
        postgres ? testPostgres().newDatabase() : benchDir().file("bench.sqlite");
    const std::unique_ptr<BoardStore> store = openBoardStore(database, problem);
    if (!store) {
        state.SkipWithError((problem + testPostgres().problem).c_str());
        return;
    }
    const std::string& recording = recordingOf(10000);
    int64_t entry = 0;
    for (auto _ : state) {
        const std::string digest = recordingDigest(recording + std::to_string(entry++));
        bool already = false;
        benchmark::DoNotOptimize(
            store->enter(digest, recording, "Ann", {{true, 100, 10000}}, already));
    }
}
BENCHMARK_CAPTURE(BM_EnterAGame, sqlite_file, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnterAGame, postgres, true)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
