// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "best/best_table.h"

// The best games in their folder: the table ("table.txt") and one recording
// a game. A game that enters the ten is written recording first, as a new
// file that never replaces another, then the table, each whole or not at
// all, under the folder's lock, so that a crash leaves the last table whole
// and two games ending together are both kept. The recordings of games
// pushed out go once the new table is synced: whichever table a crash leaves
// names only recordings that are there. Every problem is one line on
// standard error; a table line that cannot be read is reported once for the
// keeper's life. Game thread only.
class BestKeeper {
  public:
    explicit BestKeeper(std::string folder) : folder(std::move(folder)) {}

    const std::string& tablePath() const { return table; }
    std::string recordingPath(const std::string& name) const { return folder + '/' + name; }

    // The table as it stands; empty if there is none yet. A table that is
    // there but cannot be read as a plain file reads as empty, and `problem`,
    // where given, says why ("cannot read the table: Permission denied");
    // it is emptied otherwise. Never waits on a named pipe.
    BestTable read(std::string* problem = nullptr);
    // The best points kept, if any.
    std::optional<int32_t> bestPoints();

    // Keeps a game that just ended if it makes the ten, with its recording.
    // Returns its rank from 1, 0 if it does not make the ten; nullopt if it
    // could not be kept (reported). Once the table naming it is in place the
    // game is kept, even where the folder then cannot be synced (reported).
    std::optional<std::size_t> keep(BestGame game, const std::string& recording);

  private:
    std::optional<std::size_t> write(BestGame game, const std::string& recording);
    // Writes a new recording under a name that no file in the folder and no
    // line of `best` has, which it gives `game`. Returns what went wrong, if
    // anything.
    std::string writeRecording(BestGame& game, const std::string& recording, const BestTable& best);
    // Once the table in place no longer names them: the recordings of the
    // games pushed out go, unless the folder cannot be synced (reported).
    void letGo(const std::vector<BestGame>& droppedOut, const BestTable& best);
    std::optional<std::size_t> notKept(const std::string& problem);
    void reportUnreadable(const BestTable& table);

    std::string folder;
    std::string table = folder + "/table.txt";
    bool unreadableReported = false;
};

// Test seam: called once the recording is in place and before the table is
// written. Null (the default) does nothing.
using BetweenRecordingAndTable = void (*)();
void setBetweenRecordingAndTable(BetweenRecordingAndTable hook);

// A name for a game's recording: its end time, the process and a count that
// goes up at every call. Games of separate sandboxes may share the process
// number: the keeper tries the next name where one is taken.
std::string newRecordingName(const std::string& ended);
