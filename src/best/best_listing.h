// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "best/best_table.h"

// A game's length at 41 ms a frame, as minutes and seconds: "3:05". For as
// many frames as a table line can hold (best_table.h).
std::string playingTime(uint64_t frames);

// A moment as the table writes it, in UTC: "2026-12-16T01:23:45Z".
std::string endTimeText(std::time_t moment);

// The table as --best prints it: a heading, then one line a game with its
// rank, points, end date and length; or a line saying no game is kept yet.
void printBestTable(const BestTable& table, std::FILE* out);
