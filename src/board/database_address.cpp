// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/database_address.h"

namespace {

const char* const hidden = "***";

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// postgresql://user:password@host/name: the password ends at the last @ of
// the part before the first /, ? or #.
void hideUserPassword(std::string& address) {
    const std::size_t authority = address.find("://") + 3;
    const std::size_t authorityEnd = address.find_first_of("/?#", authority);
    const std::size_t at = address.rfind(
        '@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd - 1);
    if (at == std::string::npos || at < authority) {
        return;
    }
    const std::size_t colon = address.find(':', authority);
    if (colon < at) {
        address.replace(colon + 1, at - colon - 1, hidden);
    }
}

// ...?host=/run&password=secret&sslmode=require
void hidePasswordParameter(std::string& address) {
    const std::string key = "password=";
    std::size_t from = address.find('?');
    while (from != std::string::npos) {
        const std::size_t start = from + 1;
        const std::size_t end = address.find('&', start);
        if (startsWith(address.substr(start), key)) {
            const std::size_t value = start + key.size();
            address.replace(value, (end == std::string::npos ? address.size() : end) - value,
                            hidden);
        }
        from = address.find('&', start);
    }
}

}  // namespace

bool namesPostgres(const std::string& database) {
    return startsWith(database, "postgresql://") || startsWith(database, "postgres://");
}

std::string databaseShown(const std::string& database) {
    if (!namesPostgres(database)) {
        return database;
    }
    std::string shown = database;
    hideUserPassword(shown);
    hidePasswordParameter(shown);
    return shown;
}
