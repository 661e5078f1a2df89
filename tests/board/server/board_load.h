// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/server/board_process.h"

// A recording clients send: named v<number> when valid, x<number> when
// spoilt, so that the board's names tell which was entered.
struct Sent {
    std::string name;
    std::string bytes;
    bool valid = false;
};

// One request a client made: the recording it sent, the board's status (0
// if no board answered), the games the answer listed and the time it took.
struct Answer {
    std::size_t sent = 0;
    int status = 0;
    std::size_t games = 0;
    double milliseconds = 0;
};

// Sends a recording on the client's connection: the answer, untimed.
Answer sendRecording(httplib::Client& client, const Sent& sent, std::size_t index);

// chromawell-board processes sharing one database, as behind a load
// balancer, that clients send to while one is killed and started again.
class BoardsUnderLoad {
  public:
    BoardsUnderLoad(const std::string& folder, const std::string& database, int count);

    int count() const { return static_cast<int>(processes.size()); }
    bool allServing() const;
    // Where a server listens now: a server started again listens elsewhere.
    int portOf(int server) const { return ports[server]; }
    // Kills the server with SIGKILL in the middle of whatever it does, and
    // starts it again on the same database; false if it did not come back.
    bool killAndStartAgain(int server);

  private:
    void start(int server);

    std::string folder;
    std::string database;
    std::vector<std::unique_ptr<BoardProcess>> processes;
    std::unique_ptr<std::atomic<int>[]> ports;
};

// Sends recordings of `mix` from `clients` threads, each with servers in
// turn, until `deadline`, as many spoilt as valid: half the clients in one
// order, so that they send the same recording at the same moment, the
// others each in an order of its own. `meanwhile` runs on the calling thread while they send, given
// the count of games entered so far. Every answer, in no order.
std::vector<Answer> sendUntil(
    BoardsUnderLoad& boards, const std::vector<Sent>& mix, int clients,
    std::chrono::steady_clock::time_point deadline,
    const std::function<void(const std::atomic<int>& entered)>& meanwhile);

// The figures of a load, on one line of the test's log: recordings replayed
// (entered or refused) a second, answers a second, and the median and 99th
// percentile of the answer times.
void printLoadFigures(const std::string& what, const std::vector<Answer>& answers, double seconds);
