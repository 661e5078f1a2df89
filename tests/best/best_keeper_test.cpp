// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The best games in a real folder: recordings kept and let go with the
// table, a table line of noise reported once and kept, two processes ending
// games together, and a process killed between the recording and the table.

#include "best/best_keeper.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "best/best_folder.h"
#include "platform/write_all.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

BestGame endedAt(int32_t points, int second) {
    char ended[32];
    std::snprintf(ended, sizeof ended, "2026-01-01T00:00:%02dZ", second);
    return {points, ended, 10, {}};
}

// Keeps a game in a child process, with the hook set; returns its exit status.
int keepInChild(const std::string& folder, const BestGame& game, BetweenRecordingAndTable hook) {
    const pid_t child = fork();
    if (child == 0) {
        setBetweenRecordingAndTable(hook);
        BestKeeper keeper(folder);
        _exit(keeper.keep(game, "recording of " + std::to_string(game.points)) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps a game as process 1 of a pid namespace of its own, as every game in
// a sandbox runs; returns its exit status, 77 where no namespace can be made.
int keepAsProcessOne(const std::string& folder, const BestGame& game) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWPID) != 0) {
            _exit(77);
        }
        _exit(keepInChild(folder, game, nullptr));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The problem --best sees reading the folder's table as a player: in a child
// without root's powers (a test run without root is its own player), so that
// a file the player may not read is one. "hung" where the read waits on the
// file for seconds.
std::string problemReadingAsPlayer(const std::string& folder) {
    const uid_t nobody = 65534;
    int answer[2];
    if (pipe(answer) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        const bool dropped = geteuid() != 0 || (setgid(nobody) == 0 && setuid(nobody) == 0);
        std::string problem = "cannot drop root's powers";
        if (dropped) {
            BestKeeper(folder).read(&problem);
        }
        _exit(writeAll(answer[1], problem) ? 0 : 1);
    }
    close(answer[1]);
    pid_t ended = 0;
    for (int tick = 0; tick < 500 && (ended = waitpid(child, nullptr, WNOHANG)) == 0; ++tick) {
        std::this_thread::sleep_for(10ms);
    }
    std::string problem = "hung";
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    } else {
        problem.clear();
        char chunk[256];
        for (ssize_t got; (got = read(answer[0], chunk, sizeof chunk)) > 0;) {
            problem.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(answer[0]);
    return problem;
}

TEST(BestKeeper, TheEleventhBetterGamePushesOutTheWorstAndItsRecording) {
    ScratchDir dir;
    BestKeeper keeper(dir.path());
    for (int points = 1; points <= 10; ++points) {
        ASSERT_EQ(keeper.keep(endedAt(points * 10, points), "game " + std::to_string(points)),
                  std::optional<std::size_t>(1));
    }
    const std::string worst = keeper.read().games().back().recording;
    ASSERT_TRUE(dir.exists(worst));
    EXPECT_EQ(keeper.keep(endedAt(5, 20), "too few"), std::optional<std::size_t>(0));
    EXPECT_EQ(keeper.keep(endedAt(55, 21), "better"), std::optional<std::size_t>(6));
    const BestTable table = keeper.read();
    ASSERT_EQ(table.games().size(), 10u);
    EXPECT_EQ(table.games().back().points, 20);
    EXPECT_FALSE(dir.exists(worst));
    EXPECT_EQ(dir.read(table.games()[5].recording), "better");
    int files = 0;
    for (const BestGame& game : table.games()) {
        files += dir.exists(game.recording) ? 1 : 0;
    }
    EXPECT_EQ(files, 10);
}

TEST(BestKeeper, ALineOfNoiseIsReportedOnceAndKept) {
    ScratchDir dir;
    const std::string kept = "30 2026-01-01T00:00:00Z 9 20260101T000000Z-1-1.cwr\n";
    dir.write("table.txt", kept + "\x01 noise \xff\n");
    BestKeeper keeper(dir.path());
    testing::internal::CaptureStderr();
    keeper.read();
    keeper.keep(endedAt(40, 1), "new");
    keeper.read();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "chromawell: " + dir.file("table.txt") + ": line 2 cannot be read; it is kept as it is\n");
    const std::string table = dir.read("table.txt");
    EXPECT_NE(table.find(kept + "\x01 noise \xff\n"), std::string::npos) << table;
    EXPECT_EQ(keeper.read().games().size(), 2u);
}

// A damaged line may name the table or the lock where its recording belongs:
// last of ten and pushed out, it would take that file with it.
TEST(BestKeeper, ALineNamingTheTableOrTheLockNeverLosesThatFile) {
    for (const std::string name : {"table.txt", "lock"}) {
        ScratchDir dir;
        std::string table;
        for (int rank = 1; rank <= 9; ++rank) {
            table += std::to_string(100 - rank) + " 2026-01-01T00:00:00Z 10 20260101T000000Z-1-" +
                     std::to_string(rank) + ".cwr\n";
        }
        dir.write("table.txt", table + "1 2026-01-01T00:00:00Z 10 " + name + "\n");
        dir.write("lock", "");
        BestKeeper keeper(dir.path());
        testing::internal::CaptureStderr();
        EXPECT_EQ(keeper.keep(endedAt(50, 1), "new"), std::optional<std::size_t>(10)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "chromawell: " + dir.file("table.txt") +
                      ": line 10 cannot be read; it is kept as it is\n")
            << name;
        EXPECT_TRUE(dir.exists(name)) << name;
        EXPECT_EQ(keeper.read().games().size(), 10u) << name;
    }
}

// Two games in sandboxes, each process 1, ending in the same second, start
// from the same name for their recordings; where the first game's recording
// has gone since, its line still names it all the same.
TEST(BestKeeper, GamesOfTheSameProcessNumberEndingTogetherKeepTheirOwnRecordings) {
    for (const bool firstLost : {false, true}) {
        ScratchDir dir;
        BestKeeper keeper(dir.path());
        for (const int32_t points : {70, 80}) {
            const int status = keepAsProcessOne(dir.path(), endedAt(points, 1));
            if (status == 77) {
                GTEST_SKIP() << "no pid namespace can be made here";
            }
            ASSERT_EQ(status, 0);
            if (firstLost && points == 70) {
                std::remove(dir.file(keeper.read().games()[0].recording).c_str());
            }
        }
        const BestTable table = keeper.read();
        ASSERT_EQ(table.games().size(), 2u) << dir.read("table.txt");
        EXPECT_NE(table.games()[0].recording, table.games()[1].recording) << firstLost;
        EXPECT_EQ(dir.read(table.games()[0].recording), "recording of 80") << firstLost;
        EXPECT_EQ(dir.read(table.games()[1].recording), firstLost ? "" : "recording of 70");
    }
}

// Such games, kept by an earlier version, left a table naming one recording
// twice: the line pushed out must not take the recording the other still
// names.
TEST(BestKeeper, ARecordingNamedTwiceStaysWhileALineStillNamesIt) {
    ScratchDir dir;
    std::string table;
    for (int rank = 1; rank <= 10; ++rank) {
        const std::string name = "20260101T000000Z-1-" + std::to_string(std::min(rank, 9)) + ".cwr";
        table += std::to_string(100 - rank) + " 2026-01-01T00:00:00Z 10 " + name + "\n";
        dir.write(name, "recording " + std::to_string(rank));
    }
    dir.write("table.txt", table);
    BestKeeper keeper(dir.path());
    EXPECT_EQ(keeper.keep(endedAt(95, 1), "new"), std::optional<std::size_t>(6));
    const BestTable kept = keeper.read();
    ASSERT_EQ(kept.games().size(), 10u);
    for (const BestGame& game : kept.games()) {
        EXPECT_TRUE(dir.exists(game.recording)) << game.recording;
    }
}

// A table.txt that is no plain file the player can read is said to be so at
// once: never waited on as a named pipe would be, never shown as no games.
TEST(BestKeeper, ATableThatCannotBeReadIsSaidAtOnce) {
    const std::string table = "table.txt";
    const struct {
        const char* what;
        void (*make)(const ScratchDir& dir, const std::string& table);
        const char* problem;
    } cases[] = {
        {"no table", [](const ScratchDir&, const std::string&) {}, ""},
        {"a plain table",
         [](const ScratchDir& dir, const std::string& table) {
             dir.write(table, "1 2026-01-01T00:00:00Z 9 20260101T000000Z-1-1.cwr\n");
         },
         ""},
        {"a named pipe",
         [](const ScratchDir& dir, const std::string& table) {
             mkfifo(dir.file(table).c_str(), 0644);
         },
         "cannot read the table: not a plain file"},
        {"a folder",
         [](const ScratchDir& dir, const std::string& table) {
             mkdir(dir.file(table).c_str(), 0755);
         },
         "cannot read the table: not a plain file"},
        {"a table the player may not read",
         [](const ScratchDir& dir, const std::string& table) {
             dir.write(table, "");
             chmod(dir.file(table).c_str(), 0);
         },
         "cannot read the table: Permission denied"},
    };
    for (const auto& given : cases) {
        ScratchDir dir;
        chmod(dir.path().c_str(), 0711);
        given.make(dir, table);
        EXPECT_EQ(problemReadingAsPlayer(dir.path()), given.problem) << given.what;
    }
}

// The folder's syncs while a game is kept: the recording's, then the table's.
// The one numbered `failingSync` fails; the others pass without touching the
// disk, as a test needs no more.
int syncs = 0;
int failingSync = 0;

std::string syncFailingOne(const std::string&) {
    return ++syncs == failingSync ? "cannot sync the folder: Input/output error" : "";
}

// Whatever sync fails, the table names only recordings that are there, and
// the game is kept exactly when the table in place names it. The recordings
// pushed out stay while the disk may still hold the last table.
TEST(BestKeeper, AFolderThatCannotBeSyncedLeavesTheTableAndItsRecordingsAgreeing) {
    const struct {
        const char* sync;
        int failing;
        std::optional<std::size_t> rank;
        const char* report;
    } cases[] = {
        {"the recording's", 1, std::nullopt, "the game could not be kept: "},
        {"the table's", 2, 1, "the game is kept, but a crash may lose it: "},
    };
    for (const auto& given : cases) {
        ScratchDir dir;
        BestKeeper keeper(dir.path());
        for (int points = 1; points <= 10; ++points) {
            ASSERT_TRUE(keeper.keep(endedAt(points, points), "game " + std::to_string(points)));
        }
        const BestTable before = keeper.read();
        syncs = 0;
        failingSync = given.failing;
        setFolderSync(syncFailingOne);
        testing::internal::CaptureStderr();
        EXPECT_EQ(keeper.keep(endedAt(99, 30), "best"), given.rank) << given.sync;
        setFolderSync(nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "chromawell: " + dir.path() + ": " + given.report +
                      "cannot sync the folder: Input/output error\n")
            << given.sync;
        const BestTable after = keeper.read();
        EXPECT_EQ(after.games().front().points, given.rank ? 99 : 10) << given.sync;
        for (const BestGame& game : after.games()) {
            EXPECT_TRUE(dir.exists(game.recording)) << given.sync << ": " << game.recording;
        }
        for (const BestGame& game : before.games()) {
            EXPECT_TRUE(dir.exists(game.recording)) << given.sync << ": " << game.recording;
        }
    }
}

// The first child holds its table back between its recording and the table;
// the second ends its game meanwhile. Read blind, one of the two would be lost.
TEST(BestKeeper, TwoGamesEndingTogetherAreBothKept) {
    ScratchDir dir;
    const pid_t slow = fork();
    if (slow == 0) {
        setBetweenRecordingAndTable([] { std::this_thread::sleep_for(300ms); });
        BestKeeper keeper(dir.path());
        _exit(keeper.keep(endedAt(70, 1), "slow") ? 0 : 1);
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(keepInChild(dir.path(), endedAt(80, 2), nullptr), 0);
    int status = 0;
    waitpid(slow, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    BestKeeper keeper(dir.path());
    const BestTable table = keeper.read();
    ASSERT_EQ(table.games().size(), 2u) << dir.read("table.txt");
    EXPECT_EQ(table.games()[0].points, 80);
    EXPECT_EQ(table.games()[1].points, 70);
}

TEST(BestKeeper, AProcessKilledBetweenTheRecordingAndTheTableLeavesTheLastTableWhole) {
    ScratchDir dir;
    BestKeeper keeper(dir.path());
    ASSERT_TRUE(keeper.keep(endedAt(10, 1), "first"));
    const std::string before = dir.read("table.txt");
    EXPECT_EQ(keepInChild(dir.path(), endedAt(20, 2), [] { _exit(9); }), 9);
    EXPECT_EQ(dir.read("table.txt"), before);
    EXPECT_EQ(keeper.keep(endedAt(30, 3), "third"), std::optional<std::size_t>(1));
    const BestTable table = keeper.read();
    ASSERT_EQ(table.games().size(), 2u);
    EXPECT_EQ(dir.read(table.games()[0].recording), "third");
    EXPECT_EQ(dir.read(table.games()[1].recording), "first");
}

}  // namespace
