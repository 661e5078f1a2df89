// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/sqlite_store.h"

#include <ctime>

namespace {

// Run at every open, so each part must do nothing when its table or index is already there. The
// UNIQUE on digest is what enter's ON CONFLICT clause relies on.
const char* const schema =
    "CREATE TABLE IF NOT EXISTS recordings ("
    " id INTEGER PRIMARY KEY, digest TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
    " entered TEXT NOT NULL, bytes BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS games ("
    " id INTEGER PRIMARY KEY, recording INTEGER NOT NULL REFERENCES recordings(id),"
    " number INTEGER NOT NULL, lost INTEGER NOT NULL, points INTEGER NOT NULL,"
    " frames INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_rank ON games(points DESC, id);"
    "CREATE INDEX IF NOT EXISTS games_by_recording ON games(recording);";

// The rank of a game is one more than the games above it: more points, or
// as many entered before it.
const char* const gameColumns =
    "SELECT g.id, (SELECT COUNT(*) FROM games o WHERE o.points > g.points"
    " OR (o.points = g.points AND o.id < g.id)) + 1, r.name, g.points, g.frames, g.lost,"
    " r.entered FROM games g JOIN recordings r ON r.id = g.recording ";

// A prepared statement, finalized when it goes.
class Statement {
  public:
    // A failed prepare leaves the statement null. Nothing is reported here: step() then returns
    // SQLITE_ERROR, and callers learn of it there.
    Statement(sqlite3* db, const std::string& sql) {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement != nullptr; }
    // Parameters count from 1. SQLITE_TRANSIENT has SQLite copy the text at once, so a temporary
    // such as nowText()'s result may be gone before step() runs.
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int index, const std::string& bytes) {
        sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int64_t value) {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return ready() ? sqlite3_step(statement) : SQLITE_ERROR; }
    // Columns count from 0, unlike the parameters of bind.
    int64_t integer(int column) { return sqlite3_column_int64(statement, column); }
    std::string text(int column) {
        // The pointer is fetched before the size, the order SQLite asks for, since fetching may
        // convert the value. The size, not a terminator, sets the length, so a recording with zero
        // bytes comes back whole; an empty or NULL value gives "".
        const void* bytes = sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return bytes != nullptr ? std::string(static_cast<const char*>(bytes), size) : "";
    }

  private:
    sqlite3_stmt* statement = nullptr;
};

// The column numbers follow the order of gameColumns: a change to that SELECT has to be made here
// too.
std::vector<BoardGame> readGames(Statement& statement) {
    std::vector<BoardGame> games;
    while (statement.step() == SQLITE_ROW) {
        BoardGame game;
        game.id = statement.integer(0);
        // Ranks are never shared: games of 500, 300 and 300 points rank 1, 2 and 3, the earlier
        // entered of the equal two coming first.
        game.rank = statement.integer(1);
        game.name = statement.text(2);
        game.points = static_cast<int32_t>(statement.integer(3));
        game.frames = static_cast<uint64_t>(statement.integer(4));
        game.lost = statement.integer(5) != 0;
        game.entered = statement.text(6);
        games.push_back(game);
    }
    return games;
}

std::string nowText() {
    const std::time_t now = std::time(nullptr);
    // gmtime_r fills this local value, where gmtime would use a buffer shared by all threads.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. The message is copied first, as closing frees it.
        problem = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection, so the early return below closes it through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    // A lock held by another connection is waited for up to five seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(db, 5000);
    // SQLite keeps foreign_keys per connection, so it is set at every open. The first failure
    // stops the chain, which leaves its own message for sqlite3_errmsg.
    if (!store->run("PRAGMA journal_mode=WAL;") || !store->run("PRAGMA foreign_keys=ON;") ||
        !store->run(schema)) {
        problem = sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() {
    // sqlite3_close refuses while statements are open; each Statement is local to a function and
    // finalized by the time its call returns.
    sqlite3_close(db);
}

bool SqliteStore::run(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::vector<BoardGame>> SqliteStore::gamesOf(const std::string& digest) {
    const std::lock_guard<std::mutex> hold(turn);
    return gamesOfLocked(digest);
}

// The caller must hold turn. enter calls this with the lock already taken, and std::mutex cannot
// be locked twice by one thread. An entered recording without games gives an empty list, not
// nullopt.
std::optional<std::vector<BoardGame>> SqliteStore::gamesOfLocked(const std::string& digest) {
    Statement entered(db, "SELECT id FROM recordings WHERE digest = ?");
    entered.bind(1, digest);
    if (entered.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    Statement games(db, std::string(gameColumns) + "WHERE g.recording = ? ORDER BY g.number");
    games.bind(1, entered.integer(0));
    return readGames(games);
}

std::optional<std::vector<BoardGame>> SqliteStore::enter(const std::string& digest,
                                                         const std::string& recording,
                                                         const std::string& name,
                                                         const std::vector<VerifiedGame>& games,
                                                         bool& already) {
    const std::lock_guard<std::mutex> hold(turn);
    // IMMEDIATE takes the write lock now rather than at the first INSERT, so a busy database shows
    // before there is anything to roll back.
    if (!run("BEGIN IMMEDIATE")) {
        return std::nullopt;
    }
    Statement add(db,
                  "INSERT INTO recordings (digest, name, entered, bytes) VALUES (?, ?, ?, ?)"
                  " ON CONFLICT(digest) DO NOTHING");
    add.bind(1, digest).bind(2, name).bind(3, nowText()).bindBlob(4, recording);
    bool stored = add.step() == SQLITE_DONE;
    // An insert skipped for a known digest also ends in SQLITE_DONE; only the change count of 0
    // tells it apart. The earlier entry then keeps its name and games.
    already = stored && sqlite3_changes(db) == 0;
    // Read before the games go in, since each of their inserts changes the last rowid. It counts
    // only when a recording was added; otherwise the loop is skipped.
    const int64_t recordingId = sqlite3_last_insert_rowid(db);
    for (std::size_t number = 0; stored && !already && number < games.size(); ++number) {
        Statement game(db,
                       "INSERT INTO games (recording, number, lost, points, frames)"
                       " VALUES (?, ?, ?, ?, ?)");
        game.bind(1, recordingId)
            .bind(2, static_cast<int64_t>(number + 1))
            .bind(3, int64_t{games[number].lost})
            .bind(4, int64_t{games[number].points})
            .bind(5, static_cast<int64_t>(games[number].frames));
        stored = game.step() == SQLITE_DONE;
    }
    // A COMMIT that fails can leave the transaction open, so it is rolled back too; otherwise the
    // next BEGIN would fail.
    if (!stored || !run("COMMIT")) {
        run("ROLLBACK");
        return std::nullopt;
    }
    // Read back from the tables, so the games carry the ids and ranks they now have, or those of
    // the earlier entry when already is set.
    return gamesOfLocked(digest);
}

std::vector<BoardGame> SqliteStore::top(int count) {
    const std::lock_guard<std::mutex> hold(turn);
    // The same order as the rank in gameColumns, so rows come out ranked 1, 2, 3 and so on.
    Statement best(db, std::string(gameColumns) + "ORDER BY g.points DESC, g.id LIMIT ?");
    best.bind(1, int64_t{count});
    return readGames(best);
}

std::optional<std::string> SqliteStore::recordingOf(int64_t gameId) {
    const std::lock_guard<std::mutex> hold(turn);
    Statement bytes(db,
                    "SELECT r.bytes FROM recordings r JOIN games g ON g.recording = r.id"
                    " WHERE g.id = ?");
    bytes.bind(1, gameId);
    if (bytes.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return bytes.text(0);
}
