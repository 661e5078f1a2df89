// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sqlite3.h>

#include <mutex>

#include "board/board_store.h"

// The board in one SQLite file, in write-ahead-log mode, synced at every
// entry. Calls take turns on the one connection.
class SqliteStore final : public BoardStore {
  public:
    // Opens or creates the file; null, with the reason in `problem`, if it
    // cannot be used.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& problem);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::vector<BoardGame>> gamesOf(const std::string& digest) override;
    std::optional<std::vector<BoardGame>> enter(const std::string& digest,
                                                const std::string& recording,
                                                const std::string& name,
                                                const std::vector<VerifiedGame>& games,
                                                bool& already) override;
    std::vector<BoardGame> top(int count) override;
    std::optional<std::string> recordingOf(int64_t gameId) override;

  private:
    explicit SqliteStore(sqlite3* db) : db(db) {}
    std::optional<std::vector<BoardGame>> gamesOfLocked(const std::string& digest);
    bool run(const char* sql);

    sqlite3* db;
    std::mutex turn;
};
