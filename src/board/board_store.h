// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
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

// The board in one SQLite file, in write-ahead-log mode: recordings, each
// with its player's name and the digest that keeps it from being entered
// twice, and the games each held. Every statement binds its values; none is
// built from text a client sent. Any thread may call; calls take turns.
class BoardStore {
  public:
    // Opens or creates the file; null, with the reason in `problem`, if it
    // cannot be used.
    static std::unique_ptr<BoardStore> open(const std::string& path, std::string& problem);
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    // The games of the recording with this digest, if it was entered.
    std::optional<std::vector<BoardGame>> gamesOf(const std::string& digest);
    // Enters a recording and the games its replay finished, in one
    // transaction. A recording entered already is not entered again: its
    // games are returned, with `already` set. Nullopt if the file failed.
    std::optional<std::vector<BoardGame>> enter(const std::string& digest,
                                                const std::string& recording,
                                                const std::string& name,
                                                const std::vector<VerifiedGame>& games,
                                                bool& already);
    // The best games, best first.
    std::vector<BoardGame> top(int count);
    // The recording that holds a game.
    std::optional<std::string> recordingOf(int64_t gameId);
    // How many games the board holds.
    int64_t gameCount();

  private:
    explicit BoardStore(sqlite3* db) : db(db) {}
    std::optional<std::vector<BoardGame>> gamesOfLocked(const std::string& digest);
    bool run(const char* sql);

    sqlite3* db;
    std::mutex turn;
};

// The SHA-256 of a recording, in hex: the same recording, the same digest.
std::string recordingDigest(const std::string& recording);
