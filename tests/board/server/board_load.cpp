// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/server/board_load.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A replay longer than this is no answer: the board is stuck.
constexpr int answerSeconds = 60;

// Each client keeps its connection to each board, as a browser would, and
// connects again to a board that started again elsewhere. A request the
// board took no answer to is sent once more on a new connection: a kept
// connection the board closes as the request goes out is no fault of the
// board's.
class Client {
  public:
    Answer send(int port, const Sent& sent, std::size_t index) {
        const Clock::time_point start = Clock::now();
        Answer answer = sendRecording(connectionTo(port), sent, index);
        if (answer.status == 0) {
            connections.erase(port);
            answer = sendRecording(connectionTo(port), sent, index);
        }
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        answer.milliseconds = took.count();
        return answer;
    }

  private:
    httplib::Client& connectionTo(int port) {
        std::unique_ptr<httplib::Client>& connection = connections[port];
        if (!connection) {
            connection = std::make_unique<httplib::Client>("127.0.0.1", port);
            connection->set_read_timeout(answerSeconds, 0);
        }
        return *connection;
    }

    std::map<int, std::unique_ptr<httplib::Client>> connections;
};

}  // namespace

Answer sendRecording(httplib::Client& client, const Sent& sent, std::size_t index) {
    const httplib::Result answer = client.Post(("/api/games?name=" + sent.name).c_str(), sent.bytes,
                                               "application/octet-stream");
    Answer noted{index, answer ? answer->status : 0};
    if (noted.status == 200 || noted.status == 201) {
        const nlohmann::json games = nlohmann::json::parse(answer->body, nullptr, false);
        noted.games = games.is_object() ? games["games"].size() : 0;
    }
    return noted;
}

BoardsUnderLoad::BoardsUnderLoad(const std::string& folder, const std::string& database, int count)
    : folder(folder), database(database), processes(count), ports(new std::atomic<int>[count]) {
    for (int server = 0; server < count; ++server) {
        start(server);
    }
}

// As many replays at once and connections as the clients' requests, so
// that none is answered busy, and no limit on requests from the loopback.
void BoardsUnderLoad::start(int server) {
    processes[server] = std::make_unique<BoardProcess>(
        folder,
        std::vector<std::string>{"--requests-per-minute", "1000000", "--replays-at-once", "16",
                                 "--threads", "20"},
        database);
    ports[server] = processes[server]->port();
}

bool BoardsUnderLoad::allServing() const {
    for (int server = 0; server < count(); ++server) {
        if (ports[server] == 0) {
            return false;
        }
    }
    return true;
}

bool BoardsUnderLoad::killAndStartAgain(int server) {
    ports[server] = 0;
    processes[server]->kill();
    start(server);
    return ports[server] != 0;
}

std::vector<Answer> sendUntil(
    BoardsUnderLoad& boards, const std::vector<Sent>& mix, int clients, Clock::time_point deadline,
    const std::function<void(const std::atomic<int>& entered)>& meanwhile) {
    std::mutex noted;
    std::vector<Answer> answers;
    std::atomic<int> entered{0};
    std::vector<std::size_t> valid;
    std::vector<std::size_t> spoilt;
    for (std::size_t index = 0; index < mix.size(); ++index) {
        (mix[index].valid ? valid : spoilt).push_back(index);
    }
    std::vector<std::thread> threads;
    for (int number = 0; number < clients; ++number) {
        threads.emplace_back([&, number] {
            std::mt19937 order(number % 2 == 0 ? 0 : number);
            int server = number % boards.count();
            std::vector<Answer> mine;
            Client client;
            while (Clock::now() < deadline) {
                // As many spoilt recordings sent as valid ones.
                const std::vector<std::size_t>& kind = order() % 2 == 0 ? valid : spoilt;
                const std::size_t index = kind[order() % kind.size()];
                mine.push_back(client.send(boards.portOf(server), mix[index], index));
                entered += mine.back().status == 201 ? 1 : 0;
                server = (server + 1) % boards.count();
            }
            const std::lock_guard<std::mutex> hold(noted);
            answers.insert(answers.end(), mine.begin(), mine.end());
        });
    }
    meanwhile(entered);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return answers;
}

void printLoadFigures(const std::string& what, const std::vector<Answer>& answers, double seconds) {
    std::vector<double> times;
    std::size_t replayed = 0;
    for (const Answer& answer : answers) {
        times.push_back(answer.milliseconds);
        replayed += answer.status == 201 || answer.status == 422 ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    const auto percentile = [&](std::size_t percent) {
        return times.empty() ? 0.0
                             : times[std::min(times.size() - 1, times.size() * percent / 100)];
    };
    std::printf(
        "%s: %.1f s, %zu answers (%.0f a second), %zu recordings replayed and entered or refused "
        "(%.0f a second), answer time median %.1f ms, 99th percentile %.1f ms\n",
        what.c_str(), seconds, answers.size(), answers.size() / seconds, replayed,
        replayed / seconds, percentile(50), percentile(99));
    std::fflush(stdout);
}
