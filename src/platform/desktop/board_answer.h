// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What a board's answer to a recording means for the player.
struct BoardVerdict {
    int status = 0;  // the exit status: 0, boardUnreachable or recordingRefused
    std::vector<std::string>
        games;            // one line a game the board holds, best first as it listed them
    std::string problem;  // when not 0: why, in one line
};

// Reads the board's answer, its HTTP status and JSON body: the games entered
// (201) or entered before (200), each with its rank; a refusal of the
// recording or the request (4xx) with the board's reason; the board busy
// (429, 5xx); an address where no board is (404, 405); or an answer no
// board gives. The board's words are shown with
// every control character made a '?', so that no answer can steer the
// terminal.
BoardVerdict readBoardAnswer(long httpStatus, const std::string& body);
