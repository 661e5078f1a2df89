// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Many clients at once, for a fixed time, sending valid and spoilt
// recordings, some the same recording at the same moment, to one board on
// an SQLite file and to two boards sharing PostgreSQL: every valid game is
// entered once, nothing spoilt is entered, and a board killed in the middle
// and started again keeps every game it said it entered. Each run prints its
// figures; CHROMAWELL_BOARD_LOAD_SECONDS makes a longer run of it for them.

#include "board/server/board_load.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board/board_databases.h"
#include "board/clocked_recording.h"
#include "board/soak_games.h"
#include "board/spoilt_recordings.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int clients = 16;
// Games entered before a board is killed: a third of the valid ones.
constexpr int killedAfter = 8;
// Each a game of its own, fewer than the 100 the board lists at once; the
// game's start makes each take a quarter of a second to record.
constexpr uint32_t validRecordings = 24;

// Boards on one database: one on an SQLite file, as it is run; two sharing
// PostgreSQL, as behind a load balancer.
struct LoadSetup {
    BoardDatabase kind;
    int servers;
};

std::string setupName(const testing::TestParamInfo<LoadSetup>& setup) {
    return boardDatabaseName({setup.param.kind, setup.index}) +
           (setup.param.servers == 1 ? "OneServer" : "TwoServers");
}

void PrintTo(const LoadSetup& setup, std::ostream* out) {
    PrintTo(setup.kind, out);
    *out << ", " << setup.servers << " server(s)";
}

Clock::duration loadTime() {
    const char* asked = std::getenv("CHROMAWELL_BOARD_LOAD_SECONDS");
    return std::chrono::seconds(asked != nullptr ? std::atoi(asked) : 3);
}

class BoardLoad : public testing::TestWithParam<LoadSetup> {
  protected:
    static void SetUpTestSuite() {
        const std::string soak = dir->file("soak.cwr");
        ASSERT_TRUE(recordSoak("21", "2500", soak));
        for (uint32_t number = 0; number < validRecordings; ++number) {
            ClockedGame game;
            game.seed = 100 + number;
            game.frames = 300 + number;
            const std::string file = dir->file("valid" + std::to_string(number) + ".cwr");
            ASSERT_TRUE(recordClockedGame(game, file));
            mix->push_back({"v" + std::to_string(number), fileBytes(file), true});
        }
        int number = 0;
        for (const Spoilt& spoilt : spoiltRecordings(soak, *dir)) {
            if (!spoilt.bytes.empty()) {
                mix->push_back({"x" + std::to_string(number++), spoilt.bytes, false});
            }
        }
        ASSERT_GT(number, 0);
    }

    void SetUp() override {
        database = newBoard(GetParam().kind, here);
        ASSERT_FALSE(database.empty());
    }

    std::string setupText() const {
        return std::string(GetParam().kind == BoardDatabase::SqliteFile ? "SQLite file"
                                                                        : "PostgreSQL") +
               ", " + std::to_string(GetParam().servers) + " server(s), " +
               std::to_string(clients) + " clients";
    }

    // Every answer right for what was sent (none missing unless
    // `unreachedAllowed`), a valid one's with its game; no recording entered
    // twice, counting the 201s of every server; then, each valid recording
    // sent again to every server, the board holds each valid game once and
    // nothing spoilt.
    static void expectEveryValidGameOnce(const BoardsUnderLoad& boards, std::vector<Answer> answers,
                                         bool unreachedAllowed) {
        for (int server = 0; server < boards.count(); ++server) {
            for (std::size_t index = 0; index < mix->size(); ++index) {
                if ((*mix)[index].valid) {
                    answers.push_back(sendAgain(boards.portOf(server), index));
                }
            }
        }
        std::map<std::string, int> entries;
        int wrong = 0;
        for (const Answer& answer : answers) {
            const Sent& sent = (*mix)[answer.sent];
            // A valid recording holds one game, listed whole in each answer.
            const bool right =
                answer.status == 0 ? unreachedAllowed
                : sent.valid ? (answer.status == 200 || answer.status == 201) && answer.games == 1
                             : answer.status == 422;
            if (!right && ++wrong <= 5) {
                ADD_FAILURE() << sent.name << " answered " << answer.status << " with "
                              << answer.games << " game(s)";
            }
            entries[sent.name] += answer.status == 201 ? 1 : 0;
        }
        std::map<std::string, int> expected;
        for (const Sent& sent : *mix) {
            if (sent.valid) {
                expected[sent.name] = 1;
                EXPECT_LE(entries[sent.name], 1) << sent.name << " was entered more than once";
            }
        }
        EXPECT_EQ(namesOnBoard(boards.portOf(0)), expected);
    }

    static Answer sendAgain(int port, std::size_t index) {
        httplib::Client client("127.0.0.1", port);
        return sendRecording(client, (*mix)[index], index);
    }

    // How many games each name has on the board.
    static std::map<std::string, int> namesOnBoard(int port) {
        httplib::Client client("127.0.0.1", port);
        const httplib::Result board = client.Get("/api/board?top=100");
        std::map<std::string, int> names;
        if (board && board->status == 200) {
            const json listed = json::parse(board->body);
            for (const json& game : listed["games"]) {
                ++names[game["name"].get<std::string>()];
            }
        }
        return names;
    }

    static ScratchDir* dir;
    static std::vector<Sent>* mix;
    ScratchDir here;
    std::string database;
};
ScratchDir* BoardLoad::dir = new ScratchDir;
std::vector<Sent>* BoardLoad::mix = new std::vector<Sent>;

TEST_P(BoardLoad, ClientsSendingForAFixedTimeEnterEveryValidGameOnceAndNothingSpoilt) {
    BoardsUnderLoad boards(here.path(), database, GetParam().servers);
    ASSERT_TRUE(boards.allServing()) << "a board did not start";
    const Clock::time_point start = Clock::now();
    const std::vector<Answer> answers =
        sendUntil(boards, *mix, clients, start + loadTime(), [](const std::atomic<int>&) {});
    const std::chrono::duration<double> took = Clock::now() - start;
    printLoadFigures(setupText(), answers, took.count());
    expectEveryValidGameOnce(boards, answers, false);
}

TEST_P(BoardLoad, AServerKilledInTheMiddleLosesNoGameItEnteredAndEveryGameEntersOnce) {
    BoardsUnderLoad boards(here.path(), database, GetParam().servers);
    ASSERT_TRUE(boards.allServing()) << "a board did not start";
    const Clock::time_point deadline = Clock::now() + loadTime();
    bool killed = false;
    bool startedAgain = false;
    const std::vector<Answer> answers =
        sendUntil(boards, *mix, clients, deadline, [&](const std::atomic<int>& entered) {
            // Once some games are in, with others on their way.
            while (entered < killedAfter && Clock::now() < deadline) {
                std::this_thread::yield();
            }
            killed = entered >= killedAfter;
            startedAgain = killed && boards.killAndStartAgain(0);
        });
    ASSERT_TRUE(killed) << "too few games entered to kill a board in the middle";
    ASSERT_TRUE(startedAgain) << "the board killed did not start again on its database";
    expectEveryValidGameOnce(boards, answers, true);
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardLoad,
                         testing::Values(LoadSetup{BoardDatabase::SqliteFile, 1},
                                         LoadSetup{BoardDatabase::Postgres, 2}),
                         setupName);

}  // namespace
