// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What `--database` names: a PostgreSQL database when it is an address that
// starts postgresql:// or postgres://, an SQLite file otherwise.
bool namesPostgres(const std::string& database);

// The database as the board may print it: an address's password, before its
// @ or as its password= parameter, shown as ***. A file's name as it is.
std::string databaseShown(const std::string& database);
