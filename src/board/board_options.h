// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "board/verification.h"

// How the board is served, and every limit it keeps, with its default.
struct BoardOptions {
    std::string address = "127.0.0.1";      // --address: where it listens
    int port = 8000;                        // --port: 0 for any free port
    std::string database = "board.sqlite";  // --database: the board's file or PostgreSQL address
    std::string web = "build/web";          // --web: the page's folder
    std::size_t recordingBytes = 4 << 20;   // --max-recording-bytes
    VerificationLimits replay;              // --max-frames, --replay-seconds
    int replaysAtOnce = 2;                  // --replays-at-once: others are asked to come back
    int requestsPerMinute = 60;             // --requests-per-minute, an address's on the API
    int clientSeconds = 10;  // --client-seconds: a client silent that long is cut off
    int bodySeconds = 60;    // --body-seconds: a recording still coming after it is cut off
    int threads = 8;         // --threads: connections served at once
};

// The command line of chromawell-board; --help answered on `out`, a misuse
// on `err` with the usage. Nullopt with `status` set when the program is to
// end at once.
std::optional<BoardOptions> readBoardOptions(int argc, const char* const* argv, std::FILE* out,
                                             std::FILE* err, int& status);
