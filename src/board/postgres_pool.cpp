// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/postgres_pool.h"

namespace {

// A database that does not answer within this long is taken as down, so that
// a request is answered rather than held while the network is lost.
const char* const connectSeconds = "5";

void closeAll(std::vector<PGconn*>& connections) {
    for (PGconn* connection : connections) {
        PQfinish(connection);
    }
    connections.clear();
}

}  // namespace

std::string oneLine(const char* message) {
    std::string line;
    for (const char* at = message; *at != '\0'; ++at) {
        if (*at == '\n' || *at == '\t') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += *at;
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

PostgresPool::~PostgresPool() {
    closeAll(idle);
}

PGconn* PostgresPool::take(std::string& problem) {
    {
        const std::lock_guard<std::mutex> hold(turn);
        if (!idle.empty()) {
            PGconn* connection = idle.back();
            idle.pop_back();
            return connection;
        }
    }
    // The address comes last, so that what it says of the time or the name
    // overrides the board's defaults.
    const char* const keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* const values[] = {connectSeconds, "chromawell-board", address.c_str(), nullptr};
    PGconn* connection = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        problem = connection != nullptr ? oneLine(PQerrorMessage(connection)) : "out of memory";
        PQfinish(connection);
        return nullptr;
    }
    return connection;
}

void PostgresPool::giveBack(PGconn* connection) {
    const std::lock_guard<std::mutex> hold(turn);
    if (PQstatus(connection) != CONNECTION_OK) {
        PQfinish(connection);
        closeAll(idle);
    } else if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
        PQfinish(connection);  // a transaction left open would hold its locks
    } else {
        idle.push_back(connection);
    }
}
