// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <optional>
#include <string>

// A recording to send to a board of best games, which replays it and enters
// each game in it that ended.
struct BoardSubmission {
    std::string board;                // the board's address, http:// or https://
    std::string file;                 // the recording
    std::optional<std::string> name;  // the player's; none for the login name
};

// The largest recording sent: an hour of play is far smaller, and a board
// takes at most what its host allows (4 MB unless raised).
constexpr long submittedRecordingBytes = 64L << 20;

// Exit statuses of a submission besides 0 (every game entered, now or
// before): the board cannot be reached or did not answer as a board does,
// and trying again later may help; or the recording cannot be read or the
// board refused it, and sending it again as it is will not.
constexpr int boardUnreachable = 1;
constexpr int recordingRefused = 3;

// Called by main instead of playing, for --submit: opens no window and no
// sound. Sends the recording to the board and prints on `out` one line for
// each game the board holds from it, with its rank; or one line on `err`
// saying why not. Returns the exit status. On the page, which sends its
// games itself, there is no submission: a misuse.
int submitToBoard(const BoardSubmission& submission, std::FILE* out, std::FILE* err);
