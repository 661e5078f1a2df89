// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

constexpr std::size_t longestPlayerName = 24;

// A name as the board keeps it, or why it cannot be one.
struct PlayerName {
    std::string name;     // trimmed, every run of spaces made one
    std::string problem;  // empty if the name is good
};

// A player's name as sent: UTF-8 text of 1 to 24 characters once its spaces
// are trimmed at both ends and every run of them inside made one space, with
// no control character and none of the marks of markup (< and >). Spaces
// here are the ASCII space and the no-break space; Unicode's own
// normalisation is not done.
PlayerName readPlayerName(const std::string& sent);
