// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <libpq-fe.h>

#include <mutex>
#include <string>
#include <vector>

// Connections to one PostgreSQL database, opened as the board's threads
// need them and kept for the next call: at most as many as calls ran at
// once. Any thread may take one, and uses it alone until it gives it back.
class PostgresPool {
  public:
    explicit PostgresPool(std::string address) : address(std::move(address)) {}
    ~PostgresPool();
    PostgresPool(const PostgresPool&) = delete;
    PostgresPool& operator=(const PostgresPool&) = delete;

    // An idle connection, or a new one; null, with PostgreSQL's reason on
    // one line in `problem`, if none can be opened.
    PGconn* take(std::string& problem);
    // Keeps a connection for the next call. One that was lost is closed, and
    // so is every idle one, which most likely went with the same server; one
    // left in a transaction is closed.
    void giveBack(PGconn* connection);

  private:
    std::string address;
    std::mutex turn;
    std::vector<PGconn*> idle;
};

// PostgreSQL's reason on one line: its message's lines joined, without the
// tabs it indents them with.
std::string oneLine(const char* message);
