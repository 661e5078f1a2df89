// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board/board_store.h"
#include "board/postgres_pool.h"

// The board in a PostgreSQL database that several chromawell-board
// processes share, each stateless: an entry is one transaction, and a
// recording sent to two of them at once is entered by one, the other
// answering with the games the first entered. Each call runs on a
// connection of its own from the pool; one lost (the database restarted) is
// tried once again on a new connection, and a database that cannot be
// reached throws BoardStoreDown.
class PostgresStore final : public BoardStore {
  public:
    // Connects and makes the tables if they are missing, as one server at a
    // time; null, with the reason in `problem`, if the database cannot be
    // reached or used.
    static std::unique_ptr<PostgresStore> open(const std::string& address, std::string& problem);

    std::optional<std::vector<BoardGame>> gamesOf(const std::string& digest) override;
    std::optional<std::vector<BoardGame>> enter(const std::string& digest,
                                                const std::string& recording,
                                                const std::string& name,
                                                const std::vector<VerifiedGame>& games,
                                                bool& already) override;
    std::vector<BoardGame> top(int count) override;
    std::optional<std::string> recordingOf(int64_t gameId) override;

  private:
    explicit PostgresStore(const std::string& address) : pool(address) {}
    template <class Call>
    auto onConnection(Call call) -> decltype(call(nullptr));

    PostgresPool pool;
};
