// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What --database names, and how the board prints it: never a password.

#include "board/database_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    std::string database;
    bool postgres;
    std::string shown;
};

TEST(DatabaseAddress, PicksPostgresByItsSchemeAndNeverShowsAPassword) {
    const AddressCase cases[] = {
        {"board.sqlite", false, "board.sqlite"},
        {"/srv/board/postgresql://x.sqlite", false, "/srv/board/postgresql://x.sqlite"},
        {"user:secret@board.sqlite", false, "user:secret@board.sqlite"},
        {"postgresql:///board?host=/run/pg", true, "postgresql:///board?host=/run/pg"},
        {"postgresql://board@db.example.org/board", true,
         "postgresql://board@db.example.org/board"},
        {"postgresql://board:secret@db.example.org:5433/board", true,
         "postgresql://board:***@db.example.org:5433/board"},
        {"postgres://board:se:cr@et@db/board", true, "postgres://board:***@db/board"},
        {"postgresql://db/board?user=board&password=secret&sslmode=require", true,
         "postgresql://db/board?user=board&password=***&sslmode=require"},
        {"postgresql://db/board?password=secret", true, "postgresql://db/board?password=***"},
        {"postgresql://a:b@db/board?password=c", true, "postgresql://a:***@db/board?password=***"},
        {"postgresql://db/board?host=/p@ss", true, "postgresql://db/board?host=/p@ss"},
    };
    for (const AddressCase& address : cases) {
        SCOPED_TRACE(address.database);
        EXPECT_EQ(namesPostgres(address.database), address.postgres);
        EXPECT_EQ(databaseShown(address.database), address.shown);
    }
}

}  // namespace
