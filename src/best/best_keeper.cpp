// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/best_keeper.h"

#include <unistd.h>

#include <vector>

#include "best/best_folder.h"
#include "replay/file_report.h"

namespace {

BetweenRecordingAndTable betweenRecordingAndTable = nullptr;

// Names tried for one recording before giving up: far more than games end in
// one second as the same process number (every game in a sandbox) does.
constexpr int namesTried = 100;

}  // namespace

void setBetweenRecordingAndTable(BetweenRecordingAndTable hook) {
    betweenRecordingAndTable = hook;
}

std::string newRecordingName(const std::string& ended) {
    static int count = 0;
    std::string stamp;
    for (const char c : ended) {
        if (c != '-' && c != ':') {
            stamp += c;
        }
    }
    return stamp + '-' + std::to_string(getpid()) + '-' + std::to_string(++count) + ".cwr";
}

BestTable BestKeeper::read(std::string* problem) {
    std::string text;
    std::string why;
    const FileRead result = readPlainFile(table, text, why);
    if (problem != nullptr) {
        *problem = result == FileRead::unreadable ? "cannot read the table: " + why : "";
    }
    const BestTable best = BestTable::read(result == FileRead::read ? text : std::string());
    reportUnreadable(best);
    return best;
}

std::optional<int32_t> BestKeeper::bestPoints() {
    const BestTable best = read();
    if (best.games().empty()) {
        return std::nullopt;
    }
    return best.games().front().points;
}

std::optional<std::size_t> BestKeeper::keep(BestGame game, const std::string& recording) {
    const FolderLock lock(folder);
    if (!lock.problem().empty()) {
        reportFileProblem(folder, "the game could not be kept: " + lock.problem());
        return std::nullopt;
    }
    return write(game, recording);
}

std::optional<std::size_t> BestKeeper::write(BestGame game, const std::string& recording) {
    std::string unread;
    BestTable best = read(&unread);
    if (!unread.empty()) {
        reportFileProblem(table, "the game could not be kept: " + unread);
        return std::nullopt;
    }
    if (best.rankOf(game) == 0) {
        return 0;
    }
    const std::string unwritten = writeRecording(game, recording, best);
    if (!unwritten.empty()) {
        return notKept(unwritten);
    }
    if (betweenRecordingAndTable != nullptr) {
        betweenRecordingAndTable();
    }
    std::vector<BestGame> droppedOut;
    const std::size_t rank = best.admit(game, droppedOut);
    const std::string unlisted = replaceWhole(table, best.text());
    if (!unlisted.empty()) {
        unlink(recordingPath(game.recording).c_str());
        return notKept(unlisted);
    }
    letGo(droppedOut, best);
    return rank;
}

std::string BestKeeper::writeRecording(BestGame& game, const std::string& recording,
                                       const BestTable& best) {
    std::string problem = "no name for the recording is free";
    for (int tries = 0; tries < namesTried; ++tries) {
        game.recording = newRecordingName(game.ended);
        if (!best.names(game.recording) &&
            writeNew(recordingPath(game.recording), recording, problem) != NewFile::taken) {
            return problem;
        }
    }
    return problem;
}

void BestKeeper::letGo(const std::vector<BestGame>& droppedOut, const BestTable& best) {
    // The table in place names the game: it is kept. But until the folder is
    // synced, a crash may bring the last table back, which still names the
    // games pushed out: their recordings stay.
    const std::string unsynced = syncFolder(folder);
    if (!unsynced.empty()) {
        reportFileProblem(folder, "the game is kept, but a crash may lose it: " + unsynced);
        return;
    }
    // A table written by an earlier version may name one recording twice:
    // the file goes only with the last line naming it.
    for (const BestGame& gone : droppedOut) {
        if (!best.names(gone.recording)) {
            unlink(recordingPath(gone.recording).c_str());
        }
    }
}

std::optional<std::size_t> BestKeeper::notKept(const std::string& problem) {
    reportFileProblem(folder, "the game could not be kept: " + problem);
    return std::nullopt;
}

void BestKeeper::reportUnreadable(const BestTable& best) {
    if (unreadableReported || best.unreadableLines().empty()) {
        return;
    }
    unreadableReported = true;
    for (const int line : best.unreadableLines()) {
        reportFileProblem(table,
                          "line " + std::to_string(line) + " cannot be read; it is kept as it is");
    }
}
