// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Many clients at once, each sending valid and spoilt recordings in its own
// order, some the same recording at the same moment: every valid game is
// entered once, nothing spoilt is entered, and a board killed in the middle
// keeps every game it said it entered.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/clocked_recording.h"
#include "board/server/board_process.h"
#include "board/soak_games.h"
#include "board/spoilt_recordings.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;

constexpr int clients = 6;
constexpr uint32_t validRecordings = 12;

struct Sent {
    std::string name;  // v<number> for a valid one, x<number> for a spoilt one
    std::string bytes;
};

class BoardLoad : public testing::Test {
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
            valid->push_back({"v" + std::to_string(number), fileBytes(file)});
        }
        int number = 0;
        for (const Spoilt& spoilt : spoiltRecordings(soak, *dir)) {
            if (!spoilt.bytes.empty()) {
                spoiltOnes->push_back({"x" + std::to_string(number++), spoilt.bytes});
            }
        }
        ASSERT_FALSE(spoiltOnes->empty());
    }

    // Sends until the board answers other than busy; the status, 0 if the
    // board could not be reached.
    static int sendUntilTaken(httplib::Client& client, const Sent& sent) {
        for (;;) {
            const httplib::Result answer = client.Post(("/api/games?name=" + sent.name).c_str(),
                                                       sent.bytes, "application/octet-stream");
            if (!answer) {
                return 0;
            }
            if (answer->status != 503) {
                return answer->status;
            }
            std::this_thread::yield();
        }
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
    static std::vector<Sent>* valid;
    static std::vector<Sent>* spoiltOnes;
};
ScratchDir* BoardLoad::dir = new ScratchDir;
std::vector<Sent>* BoardLoad::valid = new std::vector<Sent>;
std::vector<Sent>* BoardLoad::spoiltOnes = new std::vector<Sent>;

const std::vector<std::string> boardOptions = {"--requests-per-minute", "1000000"};

TEST_F(BoardLoad, ClientsAtOnceEnterEveryValidGameOnceAndNothingSpoilt) {
    ScratchDir here;
    BoardProcess board(here.path(), boardOptions);
    ASSERT_NE(board.port(), 0) << "the board did not start";
    std::vector<Sent> all = *valid;
    all.insert(all.end(), spoiltOnes->begin(), spoiltOnes->end());
    std::mutex noted;
    std::vector<std::string> wrong;
    std::vector<std::thread> threads;
    for (int number = 0; number < clients; ++number) {
        threads.emplace_back([&, number] {
            // Half the clients in one order, sending the same recording at
            // the same moment; the others each in an order of its own.
            std::vector<Sent> mine = all;
            if (number % 2 == 1) {
                std::shuffle(mine.begin(), mine.end(), std::mt19937(number));
            }
            httplib::Client client("127.0.0.1", board.port());
            for (const Sent& sent : mine) {
                const int status = sendUntilTaken(client, sent);
                const bool right =
                    sent.name[0] == 'v' ? status == 200 || status == 201 : status == 422;
                if (!right) {
                    const std::lock_guard<std::mutex> hold(noted);
                    wrong.push_back(sent.name + " answered " + std::to_string(status));
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    std::map<std::string, int> expected;
    for (const Sent& sent : *valid) {
        expected[sent.name] = 1;
    }
    EXPECT_EQ(namesOnBoard(board.port()), expected);
    EXPECT_EQ(board.stop(), 0);
}

TEST_F(BoardLoad, ABoardKilledInTheMiddleKeepsEveryGameItSaidItEntered) {
    ScratchDir here;
    std::vector<std::string> acknowledged;
    {
        BoardProcess board(here.path(), boardOptions);
        ASSERT_NE(board.port(), 0) << "the board did not start";
        std::mutex noted;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> entered{0};
        std::vector<std::thread> threads;
        for (int number = 0; number < clients; ++number) {
            threads.emplace_back([&] {
                httplib::Client client("127.0.0.1", board.port());
                for (std::size_t index = next++; index < valid->size(); index = next++) {
                    if (sendUntilTaken(client, (*valid)[index]) == 201) {
                        const std::lock_guard<std::mutex> hold(noted);
                        acknowledged.push_back((*valid)[index].name);
                        ++entered;
                    }
                }
            });
        }
        // Killed once a few games are in, with others on their way.
        while (entered < 3) {
            std::this_thread::yield();
        }
        board.kill();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    ASSERT_FALSE(acknowledged.empty()) << "no game was entered before the kill";

    BoardProcess again(here.path(), boardOptions);
    ASSERT_NE(again.port(), 0) << "the board did not start again on its file";
    const std::map<std::string, int> kept = namesOnBoard(again.port());
    for (const std::string& name : acknowledged) {
        EXPECT_EQ(kept.count(name), 1u) << name << " was entered, then lost";
    }
    httplib::Client client("127.0.0.1", again.port());
    std::map<std::string, int> expected;
    for (const Sent& sent : *valid) {
        const int status = sendUntilTaken(client, sent);
        EXPECT_EQ(status, kept.count(sent.name) != 0 ? 200 : 201) << sent.name;
        expected[sent.name] = 1;
    }
    EXPECT_EQ(namesOnBoard(again.port()), expected);
}

}  // namespace
