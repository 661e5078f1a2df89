// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/scratch_dir.h"

// The databases the board keeps its games in; the board's tests that touch
// them run on each.
enum class BoardDatabase { SqliteFile, Postgres };

// A new, empty board of that kind, for one test: an SQLite file in `dir`, or
// a database of its own in the test program's PostgreSQL. What --database
// takes; empty, with a failure added, if it could not be made.
std::string newBoard(BoardDatabase kind, const ScratchDir& dir);

// Every kind, to instantiate a suite with, named in the tests' names.
inline const auto everyBoardDatabase =
    testing::Values(BoardDatabase::SqliteFile, BoardDatabase::Postgres);
std::string boardDatabaseName(const testing::TestParamInfo<BoardDatabase>& kind);
// For gtest's messages.
void PrintTo(BoardDatabase kind, std::ostream* out);
