// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How many best games are kept.
constexpr std::size_t bestGamesKept = 10;

// One kept game, as a line of the table: its banked points, when it ended
// (UTC, "2026-12-16T01:23:45Z"), how many frames it ran (no more than 64 bits
// of milliseconds hold) and the name of its recording in the table's folder.
struct BestGame {
    int32_t points = 0;
    std::string ended;
    uint64_t frames = 0;
    std::string recording;
};

// The table of best games: its text is one line a game, best first, each
// "points ended frames recording" apart by single spaces. Lines that cannot
// be read are kept as they are, after the games, and never count among them.
// Plain data; the caller does the file work and the locking.
class BestTable {
  public:
    // Reads a table's text; an empty text is an empty table.
    static BestTable read(const std::string& text);
    std::string text() const;

    const std::vector<BestGame>& games() const { return ranked; }
    // The line numbers (from 1) of the lines that could not be read.
    const std::vector<int>& unreadableLines() const { return unreadableNumbers; }

    // The rank a game that just ended would take: by points, a tie going to
    // the game that ended first (or was kept first). From 1, or 0 if it does
    // not make the ten.
    std::size_t rankOf(const BestGame& game) const;
    // Ranks a game that just ended among the games. Returns its rank as
    // rankOf does; the games it pushes out go to `droppedOut`.
    std::size_t admit(const BestGame& game, std::vector<BestGame>& droppedOut);
    // Whether a game kept names this recording.
    bool names(const std::string& recording) const;

  private:
    std::vector<BestGame> ranked;
    std::vector<std::string> unreadable;
    std::vector<int> unreadableNumbers;
};

// Whether a name is one the keeper gives its recordings (newRecordingName,
// best_keeper.h): "20261216T012345Z-4242-1.cwr". A line naming anything else
// is a line that cannot be read, so that the keeper never takes the table,
// its lock, a draft or a file out of the folder for a recording, and never
// removes one when its line is pushed out of the ten.
bool isRecordingName(const std::string& name);
