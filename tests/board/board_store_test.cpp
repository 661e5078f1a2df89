// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's store on each database it keeps games in, called as the
// board's server threads call it, and as several servers sharing one
// database do: a recording is entered once with all its games, ranks go to
// points then to the game entered first, and text is kept as sent.

#include "board/board_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "board/board_databases.h"
#include "board/postgres_cluster.h"
#include "board/recording_digest.h"
#include "support/scratch_dir.h"

namespace {

class BoardStoreTest : public testing::TestWithParam<BoardDatabase> {
  protected:
    void SetUp() override {
        database = newBoard(GetParam(), dir);
        ASSERT_FALSE(database.empty());
    }

    std::unique_ptr<BoardStore> open() const {
        std::string problem;
        std::unique_ptr<BoardStore> store = openBoardStore(database, problem);
        EXPECT_TRUE(store) << problem;
        return store;
    }

    ScratchDir dir;
    std::string database;
};

// Runs `call(index)` on `count` threads let go at the same moment.
template <class Call>
void allAtOnce(int count, Call call) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&, index] {
            ++ready;
            while (ready < count) {
                std::this_thread::yield();
            }
            call(index);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST_P(BoardStoreTest, EntersARecordingOnceAndRanksTiesToTheGameEnteredFirst) {
    const std::unique_ptr<BoardStore> store = open();
    ASSERT_TRUE(store);
    // Bytes as a recording holds them: a zero, bytes that are no UTF-8.
    const std::string first("CWR\0\xff\xfe first", 13);
    const std::string second = "CWR second";
    const std::string markup = "Robert'); DROP TABLE games;--";
    bool already = true;
    const auto firstGames = store->enter(recordingDigest(first), first, "Ann",
                                         {{true, 100, 500}, {false, 300, 900}}, already);
    ASSERT_TRUE(firstGames);
    EXPECT_FALSE(already);
    const auto secondGames =
        store->enter(recordingDigest(second), second, markup, {{true, 100, 700}}, already);
    ASSERT_TRUE(secondGames);
    EXPECT_FALSE(already);

    ASSERT_EQ(firstGames->size(), 2u);
    EXPECT_EQ((*firstGames)[0].points, 100);
    EXPECT_EQ((*firstGames)[0].frames, 500u);
    EXPECT_TRUE((*firstGames)[0].lost);
    EXPECT_FALSE((*firstGames)[1].lost);
    EXPECT_TRUE(std::regex_match((*firstGames)[0].entered,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
        << (*firstGames)[0].entered;

    const std::vector<BoardGame> best = store->top(10);
    ASSERT_EQ(best.size(), 3u);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Ann", 300}, {"Ann", 100}, {markup, 100}};
    for (std::size_t place = 0; place < best.size(); ++place) {
        EXPECT_EQ(best[place].rank, static_cast<int64_t>(place + 1));
        EXPECT_EQ(best[place].name, expected[place].first) << "at rank " << place + 1;
        EXPECT_EQ(best[place].points, expected[place].second) << "at rank " << place + 1;
    }
    EXPECT_EQ(store->top(1).size(), 1u);

    const auto again =
        store->enter(recordingDigest(first), first, "Someone Else", {{true, 9999, 1}}, already);
    ASSERT_TRUE(again);
    EXPECT_TRUE(already);
    ASSERT_EQ(again->size(), 2u);
    EXPECT_EQ((*again)[0].id, (*firstGames)[0].id);
    EXPECT_EQ((*again)[0].name, "Ann");
    EXPECT_EQ((*again)[0].rank, 2);
    EXPECT_EQ(store->top(10).size(), 3u);

    EXPECT_EQ(store->recordingOf((*firstGames)[1].id), first);
    EXPECT_EQ(store->recordingOf(best[2].id), second);
    EXPECT_FALSE(store->recordingOf(best[2].id + 100));
    EXPECT_FALSE(store->gamesOf(recordingDigest("never sent")));
    EXPECT_EQ(store->gamesOf(recordingDigest(second))->at(0).id, best[2].id);
}

// Servers sharing a database, each with a store of its own, sent the same
// recording at the same moment: one enters it, and every other answers
// with the games it entered, whole.
TEST_P(BoardStoreTest, ARecordingSentToEveryServerAtOnceIsEnteredOnceWithAllItsGames) {
    constexpr int servers = 4;
    std::vector<std::unique_ptr<BoardStore>> stores;
    for (int server = 0; server < servers; ++server) {
        stores.push_back(open());
        ASSERT_TRUE(stores.back());
    }
    const std::vector<VerifiedGame> games = {{true, 40, 300}, {true, 50, 400}, {false, 60, 500}};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string recording = "CWR " + std::to_string(round);
        std::vector<std::optional<std::vector<BoardGame>>> answers(servers);
        bool already[servers] = {};
        allAtOnce(servers, [&](int server) {
            answers[server] =
                stores[server]->enter(recordingDigest(recording), recording,
                                      "P" + std::to_string(server), games, already[server]);
        });
        int entered = 0;
        for (int server = 0; server < servers; ++server) {
            ASSERT_TRUE(answers[server]) << "server " << server << " failed";
            ASSERT_EQ(answers[server]->size(), games.size()) << "server " << server;
            for (std::size_t game = 0; game < games.size(); ++game) {
                EXPECT_EQ((*answers[server])[game].id, (*answers[0])[game].id);
                EXPECT_EQ((*answers[server])[game].name, (*answers[0])[game].name);
            }
            entered += already[server] ? 0 : 1;
        }
        EXPECT_EQ(entered, 1);
    }
    EXPECT_EQ(stores[0]->top(100).size(), 20 * games.size());
}

TEST_P(BoardStoreTest, ServersStartedAtOnceOnANewBoardAllOpenIt) {
    constexpr int servers = 6;
    std::vector<std::string> problems(servers);
    allAtOnce(servers, [&](int server) {
        if (!openBoardStore(database, problems[server])) {
            problems[server] += " (no store)";
        }
    });
    for (const std::string& problem : problems) {
        EXPECT_EQ(problem, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardStoreTest, everyBoardDatabase, boardDatabaseName);

// A host restarting PostgreSQL under a board: while it is down every call
// says so, and once it is back the board goes on without being restarted.
TEST(PostgresStore, WhileItsDatabaseIsDownSaysSoAndGoesOnOnceItIsBack) {
    ScratchDir dir;
    const std::string database = newBoard(BoardDatabase::Postgres, dir);
    ASSERT_FALSE(database.empty());
    std::string problem;
    const std::unique_ptr<BoardStore> store = openBoardStore(database, problem);
    ASSERT_TRUE(store) << problem;
    bool already = false;
    ASSERT_TRUE(store->enter(recordingDigest("CWR"), "CWR", "Ann", {{true, 10, 100}}, already));

    // Restarted between two calls: the connection the board kept is gone.
    PostgresCluster& cluster = testPostgres();
    cluster.stop();
    ASSERT_TRUE(cluster.start()) << cluster.problem;
    EXPECT_EQ(store->top(10).size(), 1u);

    cluster.stop();
    EXPECT_THROW(store->top(10), BoardStoreDown);
    EXPECT_THROW(store->gamesOf(recordingDigest("CWR")), BoardStoreDown);
    ASSERT_TRUE(cluster.start()) << cluster.problem;

    EXPECT_EQ(store->top(10).size(), 1u);
    const auto again =
        store->enter(recordingDigest("CWR 2"), "CWR 2", "Bo", {{true, 20, 100}}, already);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->at(0).rank, 1);
}

TEST(PostgresStore, ADatabaseThatCannotBeReachedIsRefusedAtStartWithPostgresReason) {
    ScratchDir dir;
    std::string problem;
    EXPECT_FALSE(openBoardStore("postgresql:///board?host=" + dir.path(), problem));
    EXPECT_NE(problem.find(dir.path()), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
}

}  // namespace
