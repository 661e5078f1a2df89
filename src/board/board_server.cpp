// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "board/player_name.h"
#include "board/recording_digest.h"
#include "board/verification.h"

namespace {

using nlohmann::json;

// Serves the web page and a JSON API over HTTP, through which recordings are posted, replayed and
// entered on the board, and the board and its recordings are fetched. The constructor sets the
// limits and has route() register the handlers; bind() must then succeed before serve(), which
// blocks until stop(). A posted recording goes through readRecording and then enterRecording,
// which makes the cheap checks before spending a replay. Handlers run on several pool threads and
// share the store, the rate limiter and the count of running replays.
constexpr int defaultTop = 10;
constexpr int mostTop = 100;

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& reason) {
    answer(response, status, {{"error", reason}});
}

json gameJson(const BoardGame& game) {
    return {{"id", game.id},          {"rank", game.rank},     {"name", game.name},
            {"points", game.points},  {"frames", game.frames}, {"lost", game.lost},
            {"entered", game.entered}};
}

json gamesJson(const std::vector<BoardGame>& games) {
    // Started as an array because a default json value is null: a board without games must answer
    // [] and not null.
    json list = json::array();
    for (const BoardGame& game : games) {
        list.push_back(gameJson(game));
    }
    return list;
}

// The reasons httplib answers on its own, before any route: among them a
// POST without a length, whose body it does not read.
std::string statusReason(int status, const BoardOptions& options, bool postWithoutLength = false) {
    switch (status) {
        case 400:
            return postWithoutLength ? "the recording is empty: send it as the request's body"
                                     : "the request is malformed";
        case 404:
            return "nothing here";
        case 405:
            return "the method is not allowed here";
        case 413:
            return "the recording is larger than the board takes: at most " +
                   std::to_string(options.recordingBytes) + " bytes";
        case 414:
            return "the address asked for is too long";
        default:
            return "the request cannot be answered";
    }
}

// Taken while a replay runs; refused when the board runs as many as it may.
class ReplaySlot {
  public:
    ReplaySlot(std::atomic<int>& running, int most) : running(running) {
        // Counting and reading the new count are one atomic step, so two requests cannot both take
        // the last place. With `most` at 2 and two replays running, the third request makes the
        // count 3 and is not taken. It stays counted until its slot is destroyed, which is why the
        // destructor subtracts whether or not the slot was taken.
        taken = ++running <= most;
    }
    ~ReplaySlot() { --running; }
    // A copy would subtract a second time for a single addition.
    ReplaySlot(const ReplaySlot&) = delete;
    ReplaySlot& operator=(const ReplaySlot&) = delete;
    bool taken;

  private:
    std::atomic<int>& running;
};

}  // namespace

BoardServer::BoardServer(const BoardOptions& options, BoardStore& store)
    : options(options),
      store(store),
      rate(options.requestsPerMinute),
      http(std::make_unique<httplib::Server>()) {
    const int threads = options.threads;
    // The server owns the pool returned here and deletes it when it stops listening.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_payload_max_length(options.recordingBytes);
    http->set_read_timeout(options.clientSeconds, 0);
    http->set_write_timeout(options.clientSeconds, 0);
    http->set_keep_alive_timeout(options.clientSeconds);
    route();
}

// Defined here, where httplib::Server is a complete type, as its deletion through the unique_ptr
// needs.
BoardServer::~BoardServer() = default;

// Returns the port in use, which for port 0 is the one the system chose, or -1 if binding failed.
int BoardServer::bind() {
    if (options.port == 0) {
        return http->bind_to_any_port(options.address);
    }
    return http->bind_to_port(options.address, options.port) ? options.port : -1;
}

void BoardServer::serve() {
    http->listen_after_bind();
}

void BoardServer::stop() {
    http->stop();
}

// The body, which must come whole within its time: a client that trickles
// it in, however few bytes at a time, is cut off once the time is up.
bool BoardServer::readRecording(const httplib::ContentReader& read, std::string& body,
                                httplib::Response& response) {
    // The steady clock keeps the deadline in place when the system's time is changed.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.bodySeconds);
    bool late = false;
    const bool whole = read([&](const char* data, std::size_t length) {
        // The deadline is looked at only when a piece arrives, and returning false makes the read
        // stop. A client that sends nothing more is ended by the read timeout instead, so with the
        // defaults a request can last about 60 + 10 s.
        late = std::chrono::steady_clock::now() > deadline;
        body.append(data, length);
        return !late;
    });
    if (whole) {
        return true;
    }
    // Part of the body may still be unread, and on a connection kept open it would be taken for
    // the start of the next request.
    response.set_header("Connection", "close");
    if (late) {
        refuse(response, 408,
               "the recording came too slowly: it must come whole within " +
                   std::to_string(options.bodySeconds) + " s");
    } else if (response.status == 413) {
        // httplib sets this status itself when the body passes the payload limit.
        refuse(response, 413, statusReason(413, options));
    } else {
        refuse(response, 400, "the recording did not come whole");
    }
    return false;
}

// The checks run from cheap to costly: name, body, digest, then the replay. Each refusal has its
// own status: 400 for the request, 503 when no slot is free, 422 when the replay refuses the
// recording, 500 when the store returns no games.
void BoardServer::enterRecording(const httplib::Request& request, const std::string& body,
                                 httplib::Response& response) {
    if (!request.has_param("name")) {
        refuse(response, 400, "the player's name is missing: send it as ?name=");
        return;
    }
    const PlayerName name = readPlayerName(request.get_param_value("name"));
    if (!name.problem.empty()) {
        refuse(response, 400, name.problem);
        return;
    }
    if (body.empty()) {
        refuse(response, 400, "the recording is empty: send it as the request's body");
        return;
    }
    const std::string digest = recordingDigest(body);
    // Bytes already on the board are answered with the games they brought, without a replay or a
    // slot. The name sent this time is not used.
    if (const auto games = store.gamesOf(digest)) {
        answer(response, 200, {{"already", true}, {"games", gamesJson(*games)}});
        return;
    }
    // Held until the function returns, so the place also covers entering the games in the store.
    const ReplaySlot slot(replaying, options.replaysAtOnce);
    if (!slot.taken) {
        response.set_header("Retry-After", "1");
        refuse(response, 503, "the board is replaying as many games as it can: try again");
        return;
    }
    const Verdict verdict = verifyRecording(body, options.replay);
    if (verdict.refused()) {
        refuse(response, 422, verdict.refusal);
        return;
    }
    // Two requests with the same bytes can both find nothing in the lookup above and both replay.
    // `enter` reports through this flag that the games were there already, and the later request
    // then gets 200 rather than 201.
    bool already = false;
    const auto games = store.enter(digest, body, name.name, verdict.games, already);
    if (!games) {
        refuse(response, 500, "the board could not keep the games");
        return;
    }
    answer(response, already ? 200 : 201, {{"already", already}, {"games", gamesJson(*games)}});
}

void BoardServer::route() {
    // The page learns from its own answer that a board serves it, without a
    // request of its own that a static host would answer 404.
    pageFound = http->set_mount_point("/", options.web, {{"Server-Timing", "chromawell-board"}});
    http->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            // Only the API counts toward an address's limit; the page and its files are served
            // without asking the limiter.
            if (request.path.rfind("/api/", 0) != 0) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            const int wait = rate.secondsToWait(request.remote_addr);
            if (wait == 0) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            // Its body, if any, is left unread: the connection cannot go on.
            response.set_header("Connection", "close");
            response.set_header("Retry-After", std::to_string(wait));
            refuse(response, 429,
                   "too many requests from this address: at most " +
                       std::to_string(options.requestsPerMinute) + " a minute");
            return httplib::Server::HandlerResponse::Handled;
        });
    // A shared database that cannot be reached (restarting, the network
    // lost) is waited out by the client, as a busy board is.
    http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
            // Rethrowing is the way to tell the type of an exception_ptr. The clauses are tried in
            // order, so the specific one stands before std::exception.
            try {
                std::rethrow_exception(thrown);
            } catch (const BoardStoreDown&) {
                response.set_header("Retry-After", "1");
                refuse(response, 503, "the board's database cannot be reached: try again");
            } catch (const std::exception&) {
                refuse(response, 500, "the request cannot be answered");
            }
        });
    http->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // httplib also calls this for error statuses that a route set, so a body that is already
        // there, such as one from refuse(), must be kept.
        if (response.body.empty()) {
            refuse(response, response.status,
                   statusReason(response.status, options,
                                request.method == "POST" && !request.has_header("Content-Length")));
        }
    });

    // Taking a ContentReader makes httplib leave the body unread until the handler asks for it,
    // which is what lets readRecording apply its deadline.
    http->Post("/api/games", [this](const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& read) {
        std::string body;
        if (readRecording(read, body, response)) {
            enterRecording(request, body, response);
        }
    });

    http->Get("/api/board", [this](const httplib::Request& request, httplib::Response& response) {
        int top = defaultTop;
        if (request.has_param("top")) {
            const std::string text = request.get_param_value("top");
            char* end = nullptr;
            const long asked = std::strtol(text.c_str(), &end, 10);
            // "10x" leaves `end` at the "x" and is refused. A number too large for a long comes
            // back as the largest or smallest long, so the range test refuses it too.
            if (text.empty() || *end != '\0' || asked < 1 || asked > mostTop) {
                refuse(response, 400,
                       "top must be a whole number from 1 to " + std::to_string(mostTop));
                return;
            }
            top = static_cast<int>(asked);
        }
        answer(response, 200, {{"games", gamesJson(store.top(top))}});
    });

    http->Get(R"(/api/games/([0-9]{1,18}))", [this](const httplib::Request& request,
                                                    httplib::Response& response) {
        // The route admits at most 18 digits and an int64_t holds any such number, so std::stoll
        // cannot throw. A longer id matches no route here.
        const int64_t id = std::stoll(request.matches[1]);
        const auto recording = store.recordingOf(id);
        if (!recording) {
            refuse(response, 404, "no game " + std::to_string(id) + " on the board");
            return;
        }
        response.set_header("Content-Disposition", "attachment; filename=\"chromawell-game-" +
                                                       std::to_string(id) + ".cwr\"");
        response.set_content(*recording, "application/octet-stream");
    });
}
