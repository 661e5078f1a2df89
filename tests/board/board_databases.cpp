// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_databases.h"

#include "board/postgres_cluster.h"

std::string newBoard(BoardDatabase kind, const ScratchDir& dir) {
    if (kind == BoardDatabase::SqliteFile) {
        return dir.file("board.sqlite");
    }
    PostgresCluster& cluster = testPostgres();
    // A cluster that is not running is not asked for a database; both failures come out as an
    // empty name.
    const std::string database = cluster.running() ? cluster.newDatabase() : "";
    if (database.empty()) {
        // ADD_FAILURE marks the test failed but does not end it, so the empty name still goes back
        // and the caller has to check it.
        ADD_FAILURE() << "no database in the tests' PostgreSQL: " << cluster.problem;
    }
    return database;
}

namespace {

const char* nameOf(BoardDatabase kind) {
    return kind == BoardDatabase::SqliteFile ? "SqliteFile" : "Postgres";
}

}  // namespace

std::string boardDatabaseName(const testing::TestParamInfo<BoardDatabase>& kind) {
    return nameOf(kind.param);
}

void PrintTo(BoardDatabase kind, std::ostream* out) {
    *out << nameOf(kind);
}
