// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "board/board_options.h"
#include "board/board_store.h"
#include "board/rate_limit.h"

namespace httplib {
class ContentReader;
struct Request;
struct Response;
class Server;
}  // namespace httplib

// The board's HTTP side, on one address: the page's files, and the API.
//   POST /api/games?name=NAME   the recording as the body: replayed, and the
//                               games that ended in it entered with the
//                               points they banked (201; 200 if it was
//                               entered before)
//   GET  /api/board?top=N       the N best games (10; at most 100)
//   GET  /api/games/ID          the recording that holds game ID
// Every refusal is a 4xx (or 503 when the board is busy or its database
// cannot be reached) with {"error": "one line"}. It parses, limits and
// answers; the replay decides.
class BoardServer {
  public:
    BoardServer(const BoardOptions& options, BoardStore& store);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds the address; the port bound, or -1.
    int bind();
    // Whether the page's folder is there to serve.
    bool servesPage() const { return pageFound; }
    // Serves until stop is called, from any thread.
    void serve();
    void stop();

  private:
    void route();
    bool readRecording(const httplib::ContentReader& read, std::string& body,
                       httplib::Response& response);
    void enterRecording(const httplib::Request& request, const std::string& body,
                        httplib::Response& response);

    BoardOptions options;
    BoardStore& store;
    RateLimit rate;
    std::atomic<int> replaying{0};
    bool pageFound = false;
    std::unique_ptr<httplib::Server> http;
};
