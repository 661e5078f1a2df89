// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_store.h"

#include "board/database_address.h"
#include "board/postgres_store.h"
#include "board/sqlite_store.h"

std::unique_ptr<BoardStore> openBoardStore(const std::string& database, std::string& problem) {
    if (namesPostgres(database)) {
        return PostgresStore::open(database, problem);
    }
    return SqliteStore::open(database, problem);
}
