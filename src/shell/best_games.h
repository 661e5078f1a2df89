// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>

#include "shell/command_line.h"

// --keep-best: one game after another, each recorded in memory from its seed
// to its end, lost or quit; a game that makes the ten is kept with its
// recording, says "Best game #3 of 10: 5120 points" on standard output, and
// the title shows the best points from then on. A folder that cannot be
// made or written, or a table there that cannot be read, is one line, and
// the games play on without keeping. Each game is recorded from the world
// set when it is called. Returns gameQuit or gameStartFailed. Called by
// playSession.
int playKeepingBest();

// --best: prints the table on `out`. Returns the exit status: 0, or
// replayFailed for a table that is there but cannot be read (one line on
// standard error).
int listBestGames(std::FILE* out);

// --replay-best N: replays the Nth best game as --replay replays a file.
// Returns the exit status: commandLineMisuse for a rank beyond the table,
// replayFailed for a table that cannot be read or a recording that is
// missing or damaged.
int replayBestGame(const PlayOptions& options);
