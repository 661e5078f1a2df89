// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/verdict.h"

// A game on the board.
struct BoardGame {
    int64_t id = 0;
    int64_t rank = 0;  // 1 for the best; a tie goes to the game entered first
    std::string name;
    int32_t points = 0;
    uint64_t frames = 0;
    bool lost = false;
    std::string entered;  // UTC, as 2026-12-18T08:50:00Z
};

// Thrown by a store whose database cannot be reached now (a server that is
// down or restarting): the board answers 503, and a later request may find
// it back. A store in a file of its own never throws it.
class BoardStoreDown : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the board is kept: recordings, each with its player's name and the
// digest that keeps it from being entered twice, and the games each held.
// Every value goes into the store bound, never as text of its queries. Any
// thread may call.
class BoardStore {
  public:
    virtual ~BoardStore() = default;

    // The games of the recording with this digest, if it was entered.
    virtual std::optional<std::vector<BoardGame>> gamesOf(const std::string& digest) = 0;
    // Enters a recording and the games its replay finished, in one
    // transaction. A recording entered already is not entered again: its
    // games are returned, with `already` set. Nullopt if the store failed.
    virtual std::optional<std::vector<BoardGame>> enter(const std::string& digest,
                                                        const std::string& recording,
                                                        const std::string& name,
                                                        const std::vector<VerifiedGame>& games,
                                                        bool& already) = 0;
    // The best games, best first.
    virtual std::vector<BoardGame> top(int count) = 0;
    // The recording that holds a game.
    virtual std::optional<std::string> recordingOf(int64_t gameId) = 0;
};

// The store `--database` names, picked at start-up: a PostgreSQL database
// at a postgresql:// or postgres:// address, an SQLite file otherwise. Null,
// with the reason in `problem`, if it cannot be reached or used.
std::unique_ptr<BoardStore> openBoardStore(const std::string& database, std::string& problem);
