// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/postgres_store.h"

#include <cstdlib>

namespace {

// Servers starting at once on a new database take turns to make the tables:
// two CREATE TABLE IF NOT EXISTS at the same moment can both find no table,
// and one of them fails. The number is the board's own lock's. The notices of
// tables there already are not the board's to print.
const char* const schema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7262036);"
    "SET LOCAL client_min_messages TO warning;"
    "CREATE TABLE IF NOT EXISTS recordings ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, digest TEXT NOT NULL UNIQUE,"
    " name TEXT NOT NULL, entered TIMESTAMPTZ NOT NULL DEFAULT now(), bytes BYTEA NOT NULL);"
    "CREATE TABLE IF NOT EXISTS games ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " recording BIGINT NOT NULL REFERENCES recordings(id), number INTEGER NOT NULL,"
    " lost BOOLEAN NOT NULL, points INTEGER NOT NULL, frames BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_rank ON games(points DESC, id);"
    "CREATE INDEX IF NOT EXISTS games_by_recording ON games(recording);"
    "COMMIT;";

// The same ranks as the SQLite board's: one more than the games with more
// points, or as many entered before.
const char* const gameColumns =
    "SELECT g.id, (SELECT COUNT(*) FROM games o WHERE o.points > g.points"
    " OR (o.points = g.points AND o.id < g.id)) + 1, r.name, g.points, g.frames, g.lost,"
    " to_char(r.entered AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"
    " FROM games g JOIN recordings r ON r.id = g.recording ";

// A value bound to a statement: text, or bytes as they are.
struct Bound {
    std::string value;
    bool bytes = false;
};

// A statement's result, cleared when it goes.
class Result {
  public:
    explicit Result(PGresult* result) : result(result) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool is(ExecStatusType status) const { return PQresultStatus(result) == status; }
    int rows() const { return PQntuples(result); }
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    }
    int64_t integer(int row, int column) const {
        return std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
    }

  private:
    PGresult* result;
};

// Runs one statement with its values bound, never written into its text;
// `bytesBack` asks for the columns as raw bytes rather than text.
Result run(PGconn* connection, const char* sql, const std::vector<Bound>& values = {},
           bool bytesBack = false) {
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Bound& bound : values) {
        pointers.push_back(bound.value.data());
        lengths.push_back(static_cast<int>(bound.value.size()));
        formats.push_back(bound.bytes ? 1 : 0);
    }
    return Result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                               pointers.data(), lengths.data(), formats.data(), bytesBack ? 1 : 0));
}

std::vector<BoardGame> readGames(const Result& result) {
    std::vector<BoardGame> games;
    for (int row = 0; row < result.rows(); ++row) {
        BoardGame game;
        game.id = result.integer(row, 0);
        game.rank = result.integer(row, 1);
        game.name = result.text(row, 2);
        game.points = static_cast<int32_t>(result.integer(row, 3));
        game.frames = static_cast<uint64_t>(result.integer(row, 4));
        game.lost = result.text(row, 5) == "t";
        game.entered = result.text(row, 6);
        games.push_back(game);
    }
    return games;
}

std::optional<std::vector<BoardGame>> gamesOfOn(PGconn* connection, const std::string& digest) {
    const Result entered =
        run(connection, "SELECT id FROM recordings WHERE digest = $1", {{digest}});
    if (entered.rows() != 1) {
        return std::nullopt;
    }
    const Result games = run(
        connection, (std::string(gameColumns) + "WHERE g.recording = $1 ORDER BY g.number").c_str(),
        {{entered.text(0, 0)}});
    return readGames(games);
}

// Adds the recording, unless a server entered it first: then nothing is
// added and `already` is set. Within the caller's transaction; false if
// the database failed.
bool addRecordingOn(PGconn* connection, const std::string& digest, const std::string& recording,
                    const std::string& name, const std::vector<VerifiedGame>& games,
                    bool& already) {
    // A server entering the same recording at this moment holds its digest:
    // this waits for its transaction, and finds it entered once it commits.
    const Result added = run(connection,
                             "INSERT INTO recordings (digest, name, bytes) VALUES ($1, $2, $3)"
                             " ON CONFLICT (digest) DO NOTHING RETURNING id",
                             {{digest}, {name}, {recording, true}});
    if (!added.is(PGRES_TUPLES_OK)) {
        return false;
    }
    already = added.rows() == 0;
    for (std::size_t number = 0; !already && number < games.size(); ++number) {
        const Result game = run(connection,
                                "INSERT INTO games (recording, number, lost, points, frames)"
                                " VALUES ($1, $2, $3, $4, $5)",
                                {{added.text(0, 0)},
                                 {std::to_string(number + 1)},
                                 {games[number].lost ? "true" : "false"},
                                 {std::to_string(games[number].points)},
                                 {std::to_string(games[number].frames)}});
        if (!game.is(PGRES_COMMAND_OK)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& address,
                                                   std::string& problem) {
    std::unique_ptr<PostgresStore> store(new PostgresStore(address));
    PGconn* connection = store->pool.take(problem);
    if (connection == nullptr) {
        return nullptr;
    }
    const Result made(PQexec(connection, schema));
    if (!made.is(PGRES_COMMAND_OK)) {
        problem = oneLine(PQerrorMessage(connection));
        PQfinish(connection);
        return nullptr;
    }
    store->pool.giveBack(connection);
    return store;
}

// A connection lost is most likely one kept from before PostgreSQL
// restarted, so the call is tried once more on a new one. An entry tried
// again is safe: if the first try was committed, the second finds the
// recording entered.
template <class Call>
auto PostgresStore::onConnection(Call call) -> decltype(call(nullptr)) {
    for (int attempt = 1;; ++attempt) {
        std::string problem;
        PGconn* connection = pool.take(problem);
        if (connection == nullptr) {
            throw BoardStoreDown(problem);
        }
        auto answer = call(connection);
        const bool lost = PQstatus(connection) != CONNECTION_OK;
        if (lost) {
            problem = oneLine(PQerrorMessage(connection));
        }
        pool.giveBack(connection);
        if (!lost) {
            return answer;
        }
        if (attempt == 2) {
            throw BoardStoreDown(problem);
        }
    }
}

std::optional<std::vector<BoardGame>> PostgresStore::gamesOf(const std::string& digest) {
    return onConnection([&](PGconn* connection) { return gamesOfOn(connection, digest); });
}

std::optional<std::vector<BoardGame>> PostgresStore::enter(const std::string& digest,
                                                           const std::string& recording,
                                                           const std::string& name,
                                                           const std::vector<VerifiedGame>& games,
                                                           bool& already) {
    return onConnection([&](PGconn* connection) -> std::optional<std::vector<BoardGame>> {
        const bool added = run(connection, "BEGIN").is(PGRES_COMMAND_OK) &&
                           addRecordingOn(connection, digest, recording, name, games, already);
        if (!added || !run(connection, "COMMIT").is(PGRES_COMMAND_OK)) {
            run(connection, "ROLLBACK");
            return std::nullopt;
        }
        return gamesOfOn(connection, digest);
    });
}

std::vector<BoardGame> PostgresStore::top(int count) {
    return onConnection([&](PGconn* connection) {
        return readGames(
            run(connection,
                (std::string(gameColumns) + "ORDER BY g.points DESC, g.id LIMIT $1").c_str(),
                {{std::to_string(count)}}));
    });
}

std::optional<std::string> PostgresStore::recordingOf(int64_t gameId) {
    return onConnection([&](PGconn* connection) -> std::optional<std::string> {
        const Result bytes = run(connection,
                                 "SELECT r.bytes FROM recordings r JOIN games g"
                                 " ON g.recording = r.id WHERE g.id = $1",
                                 {{std::to_string(gameId)}}, true);
        if (bytes.rows() != 1) {
            return std::nullopt;
        }
        return bytes.text(0, 0);
    });
}
