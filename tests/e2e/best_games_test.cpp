// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Best games kept with --keep-best by a real game played with real keys in a
// private X server: two games lost and one quit, all kept in order, each
// replaying headless to the very lines the game printed while it was played,
// the best in the title; and nothing kept without the option.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/mounts.h"

namespace {

using namespace std::chrono_literals;

const std::string dash = " \u2014 ";

// The lines each game printed, in order, without the lines about best games,
// which come after a game has ended.
std::vector<std::string> linesOfEachGame(const std::string& output) {
    std::vector<std::string> games;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "SDL initialized fine.") {
            games.emplace_back();
        }
        if (!games.empty() && line.rfind("Best game #", 0) != 0) {
            games.back() += line + '\n';
        }
    }
    return games;
}

// The points of each game, in the order played, from the line each game
// that entered the best games printed as it ended ("Best game #2 of 3: 240
// points").
std::vector<int> pointsOfEachGame(const std::string& output) {
    std::vector<int> points;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        if (line.rfind("Best game #", 0) == 0 && colon != std::string::npos) {
            points.push_back(std::stoi(line.substr(colon + 2)));
        }
    }
    return points;
}

// Whether the game has said of `games` games that they entered the best.
bool waitForBestLines(const GameProcess& game, int games) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (occurrences(game.output(), "Best game #") < games) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class BestGames : public GameInXServer {
  protected:
    std::string data = dir.file("data");
    std::string best = data + "/chromawell/best";

    GameProcess::Environment bestEnvironment() const {
        return environment({{"XDG_DATA_HOME", data}});
    }

    std::unique_ptr<GameProcess> startKeepingBest() {
        return start(dir.path(), gameBinary(), {{"XDG_DATA_HOME", data}}, {"--keep-best"});
    }

    void expectTitle(const std::string& title) {
        const auto deadline = Clock::now() + 5s;
        while (x.netWmName() != title && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(x.netWmName(), title);
    }
};

TEST_F(BestGames, TwoLostAndOneQuitAreKeptInOrderAndReplayAsPlayed) {
    auto game = startKeepingBest();
    ASSERT_TRUE(game);
    expectTitle("chromawell");
    ASSERT_NO_FATAL_FAILURE(loseTheGame(*game));
    ASSERT_TRUE(waitForBestLines(*game, 1)) << game->output();
    const std::vector<int> afterOne = pointsOfEachGame(game->output());
    expectTitle("chromawell" + dash + "best " + std::to_string(afterOne.at(0)));
    ASSERT_NO_FATAL_FAILURE(loseTheGame(*game));
    ASSERT_TRUE(waitForBestLines(*game, 2)) << game->output();
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(10s), 0) << game->errors();
    const std::string output = game->output();
    EXPECT_NE(output.find("Exited cleanly\nBest game #"), std::string::npos) << output;
    const std::vector<int> points = pointsOfEachGame(output);
    ASSERT_EQ(points.size(), 3u) << output;

    // The games played, best first; a tie ranks the earlier game first.
    std::vector<int> ranked = {0, 1, 2};
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](int a, int b) { return points[a] > points[b]; });
    std::istringstream table(dir.read("data/chromawell/best/table.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    for (int rank = 0; rank < 3; ++rank) {
        std::istringstream fields(lines[rank]);
        std::string kept, time, frames, recording;
        ASSERT_TRUE(fields >> kept >> time >> frames >> recording) << lines[rank];
        EXPECT_EQ(kept, std::to_string(points[ranked[rank]])) << lines[rank];
        EXPECT_GT(std::stoul(frames), 0u) << lines[rank];
        EXPECT_TRUE(dir.exists("data/chromawell/best/" + recording)) << lines[rank];
    }

    // The lost games left sparks in flight, a glow and a chord behind: each
    // recording holds its game whole all the same.
    const std::vector<std::string> played = linesOfEachGame(output);
    ASSERT_EQ(played.size(), 3u) << output;
    for (int rank = 1; rank <= 3; ++rank) {
        GameProcess replay(dir.path(), bestEnvironment(), gameBinary(),
                           {"--replay-best", std::to_string(rank), "--headless"});
        EXPECT_EQ(replay.waitForExit(60s), 0) << "best game " << rank << ": " << replay.errors();
        EXPECT_EQ(replay.output(), played[ranked[rank - 1]]) << "best game " << rank;
    }
}

TEST_F(BestGames, AGameWithoutTheOptionKeepsNothing) {
    auto game = start(dir.path(), gameBinary(), {{"XDG_DATA_HOME", data}}, {});
    ASSERT_TRUE(game);
    ASSERT_NO_FATAL_FAILURE(loseTheGame(*game));
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(10s), 0) << game->errors();
    EXPECT_FALSE(dir.exists("data"));
    EXPECT_EQ(game->output().find("Best game"), std::string::npos);
}

// Faults of the folder, the table and the recordings.
class BestGamesFaults : public BestGames {
  protected:
    void makeFolder() const {
        mkdir(data.c_str(), 0700);
        mkdir((data + "/chromawell").c_str(), 0700);
        mkdir(best.c_str(), 0700);
    }
};

TEST_F(BestGamesFaults, AMissingRecordingFailsItsReplayAndTheListGoesOn) {
    const std::string gone = "20260101T000000Z-1-1.cwr";
    const std::string table = "90 2026-01-01T00:00:00Z 100 " + gone + "\nnoise\n";
    makeFolder();
    dir.write("data/chromawell/best/table.txt", table);

    GameProcess list(dir.path(), bestEnvironment(), gameBinary(), {"--best"});
    EXPECT_EQ(list.waitForExit(10s), 0);
    EXPECT_NE(list.output().find(" 1       90  2026-01-01T00:00:00Z  100 frames, 0:04\n"),
              std::string::npos)
        << list.output();
    EXPECT_EQ(list.errors(),
              "chromawell: " + best + "/table.txt: line 2 cannot be read; it is kept as it is\n");

    GameProcess replay(dir.path(), bestEnvironment(), gameBinary(),
                       {"--replay-best", "1", "--headless"});
    EXPECT_EQ(replay.waitForExit(10s), 3);
    EXPECT_NE(replay.errors().find(best + '/' + gone + ": "), std::string::npos) << replay.errors();

    GameProcess beyond(dir.path(), bestEnvironment(), gameBinary(), {"--replay-best", "2"});
    EXPECT_EQ(beyond.waitForExit(10s), 2);
    EXPECT_EQ(dir.read("data/chromawell/best/table.txt"), table);
}

TEST_F(BestGamesFaults, AnEmptyTableSaysSo) {
    GameProcess list(dir.path(), bestEnvironment(), gameBinary(), {"--best"});
    EXPECT_EQ(list.waitForExit(10s), 0);
    EXPECT_EQ(list.output(), "No best games kept yet.\n");
    EXPECT_FALSE(dir.exists("data"));
}

// A table.txt that is a named pipe or a folder: --best and --replay-best say
// that it cannot be read and exit as for a recording that cannot be, and
// --keep-best says so and plays on without keeping. None waits on the pipe.
TEST_F(BestGamesFaults, ATableThatCannotBeReadIsOneLineAndNeverWaitedOn) {
    const std::string table = best + "/table.txt";
    const std::string unread = "cannot read the table: not a plain file\n";
    const struct {
        const char* what;
        int (*make)(const char* path, mode_t mode);
    } kinds[] = {{"a named pipe", mkfifo}, {"a folder", mkdir}};
    makeFolder();
    for (const auto& kind : kinds) {
        ASSERT_EQ(kind.make(table.c_str(), 0700), 0) << kind.what;

        GameProcess list(dir.path(), bestEnvironment(), gameBinary(), {"--best"});
        EXPECT_EQ(list.waitForExit(10s), 3) << kind.what;
        EXPECT_EQ(list.output(), "") << kind.what;
        EXPECT_EQ(list.errors(), "chromawell: " + table + ": " + unread) << kind.what;

        GameProcess replay(dir.path(), bestEnvironment(), gameBinary(),
                           {"--replay-best", "1", "--headless"});
        EXPECT_EQ(replay.waitForExit(10s), 3) << kind.what;
        EXPECT_EQ(replay.errors(), "chromawell: " + table + ": " + unread) << kind.what;

        auto game = startKeepingBest();
        ASSERT_TRUE(game) << kind.what;
        x.pressKey("Escape");
        ASSERT_EQ(game->waitForExit(10s), 0) << kind.what;
        EXPECT_EQ(occurrences(game->errors(), "chromawell: "), 1) << game->errors();
        EXPECT_EQ(occurrences(game->errors(),
                              "chromawell: " + table + ": best games cannot be kept: " + unread),
                  1)
            << game->errors();
        EXPECT_EQ(game->output().find("Best game"), std::string::npos) << kind.what;
        remove(table.c_str());
    }
}

TEST_F(BestGamesFaults, AReadOnlyFolderIsOneLineAndTheGamePlaysOn) {
    mkdir(data.c_str(), 0700);
    ReadOnlyMount readOnly(data);
    auto game = startKeepingBest();
    ASSERT_TRUE(game);
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(10s), 0);
    EXPECT_EQ(occurrences(game->errors(), "chromawell: " + best + ": best games cannot be kept: "),
              1)
        << game->errors();
    EXPECT_EQ(occurrences(game->errors(), "chromawell: "), 1) << game->errors();
    EXPECT_EQ(game->output().find("Best game"), std::string::npos);
}

TEST_F(BestGamesFaults, AFullDiskLeavesTheTableWhole) {
    const std::string kept = "20260101T000000Z-1-1.cwr";
    const std::string table = "90 2026-01-01T00:00:00Z 100 " + kept + "\n";
    makeFolder();
    FullDisk full(best, {{"table.txt", table}, {kept, "a recording"}, {"lock", ""}});
    auto game = startKeepingBest();
    ASSERT_TRUE(game);
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(10s), 0);
    EXPECT_NE(game->errors().find(best + ": the game could not be kept: "), std::string::npos)
        << game->errors();
    EXPECT_EQ(game->output().find("Best game"), std::string::npos);
    EXPECT_EQ(dir.read("data/chromawell/best/table.txt"), table);
}

}  // namespace
