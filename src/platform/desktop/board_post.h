// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What came back from a board for a recording posted to it.
struct BoardReply {
    bool reached = false;  // an HTTP answer came, whatever it says
    long status = 0;       // its HTTP status
    std::string body;      // its body, cut at boardReplyBytes
    std::string problem;   // why none came, in one line
};

// A board's answer is a few games' JSON; more is none of a board's.
constexpr std::size_t boardReplyBytes = 1 << 20;

// Posts `recording` to the board at `board` (http:// or https://, the
// address the page is served from) as the game of `name`, and waits for the
// answer: at most connectSeconds to reach the board and exchangeSeconds for
// the whole exchange, which holds the board's replay of the recording.
// Called once, by submitToBoard, on the main thread.
BoardReply postRecording(const std::string& board, const std::string& name,
                         const std::string& recording);

constexpr long connectSeconds = 10;
constexpr long exchangeSeconds = 120;
