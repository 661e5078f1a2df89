// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/best_keeper.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "best/best_folder.h"
#include "replay/file_report.h"

namespace {

BetweenRecordingAndTable betweenRecordingAndTable = nullptr;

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

BestTable BestKeeper::read(bool* readable) {
    std::string text;
    const bool found = readWhole(table, text);
    if (readable != nullptr) {
        *readable = found || errno == ENOENT;
    }
    const BestTable best = BestTable::read(found ? text : std::string());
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
    game.recording = newRecordingName(game.ended);
    return write(game, recording);
}

std::optional<std::size_t> BestKeeper::write(const BestGame& game, const std::string& recording) {
    bool readable = true;
    BestTable best = read(&readable);
    if (!readable) {
        reportFileProblem(table, "the game could not be kept: the table cannot be read");
        return std::nullopt;
    }
    std::vector<BestGame> droppedOut;
    const std::size_t rank = best.admit(game, droppedOut);
    if (rank == 0) {
        return 0;
    }
    std::string problem = replaceWhole(recordingPath(game.recording), recording);
    if (problem.empty()) {
        if (betweenRecordingAndTable != nullptr) {
            betweenRecordingAndTable();
        }
        problem = replaceWhole(table, best.text());
    }
    if (!problem.empty()) {
        unlink(recordingPath(game.recording).c_str());
        reportFileProblem(folder, "the game could not be kept: " + problem);
        return std::nullopt;
    }
    for (const BestGame& gone : droppedOut) {
        unlink(recordingPath(gone.recording).c_str());
    }
    return rank;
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
