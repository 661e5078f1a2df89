// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/best_games.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "best/best_folder.h"
#include "best/best_keeper.h"
#include "best/best_listing.h"
#include "best/memory_recording.h"
#include "render/window_title.h"
#include "replay/file_report.h"
#include "replay/recorder.h"
#include "score/score.h"
#include "shell/frame.h"
#include "shell/fresh_start.h"
#include "shell/game.h"
#include "shell/session.h"

namespace {

// Plays games while recording each into memory, offers finished ones to the table of best games,
// and lists or replays what the table holds. For play, the folder is prepared and the table read
// before the first game, and a failure in either means playing without keeping. A recorder wraps
// the current Outside for one game at a time, and its bytes are offered only after it has
// finished. Listing and replaying share tableToShow, so they treat a missing folder and an
// unreadable table alike.
const char* const memoryName = "the game's recording in memory";

// Where the best games are kept; empty, and reported, if nowhere.
std::string usableFolder() {
    const std::string folder = bestFolderPath();
    if (folder.empty()) {
        reportFileProblem("chromawell/best",
                          "no folder to keep best games in: neither "
                          "XDG_DATA_HOME nor HOME is an absolute path");
        return {};
    }
    const std::string problem = prepareFolder(folder);
    if (!problem.empty()) {
        reportFileProblem(folder, "best games cannot be kept: " + problem);
        return {};
    }
    return folder;
}

void showBest(BestKeeper& keeper) {
    showBestInTitle(keeper.bestPoints().value_or(noBest));
}

// Offers a game that just ended to the table; false if it could not be kept.
bool offer(BestKeeper& keeper, int32_t points, uint64_t frames, const std::string& recording) {
    // No rank at all means the game could not be kept, while rank 0 means it earned no place. Only
    // a rank from 1 up is announced and can change the title.
    const std::optional<std::size_t> rank =
        keeper.keep({points, endTimeText(std::time(nullptr)), frames, {}}, recording);
    if (!rank) {
        return false;
    }
    if (*rank > 0) {
        std::printf("Best game #%zu of %zu: %d points\n", *rank, keeper.read().games().size(),
                    static_cast<int>(points));
        showBest(keeper);
    }
    return true;
}

// The table for --best and --replay-best: empty where there is no folder;
// nullopt, reported, where it is there but cannot be read.
std::optional<BestTable> tableToShow(const std::string& folder, BestKeeper& keeper) {
    // Tested before the keeper is asked to read, since both callers build it even from an empty
    // folder path.
    if (folder.empty()) {
        return BestTable();
    }
    std::string problem;
    BestTable table = keeper.read(&problem);
    if (!problem.empty()) {
        reportFileProblem(keeper.tablePath(), problem);
        return std::nullopt;
    }
    return table;
}

}  // namespace

int playKeepingBest() {
    const std::string folder = usableFolder();
    if (folder.empty()) {
        return playGames();
    }
    BestKeeper keeper(folder);
    std::string unread;
    // Read here for its problem alone. A table that can't be read is reported once, before any
    // game, and play goes on unrecorded.
    keeper.read(&unread);
    if (!unread.empty()) {
        reportFileProblem(keeper.tablePath(), "best games cannot be kept: " + unread);
        return playGames();
    }
    showBest(keeper);
    // Held from before the first recorder is installed, so each recorder wraps this one and not
    // the recorder of the game before.
    Outside& players = outside();
    int result = gameLost;
    while (result == gameLost) {
        // Needed before every game in the loop, as each recording has to hold a game that starts
        // like the first of a run.
        startAsTheFirstGame();
        MemoryRecording memory;
        std::string problem;
        std::unique_ptr<Recorder> recorder =
            memory.stream() == nullptr ? nullptr
                                       : Recorder::createOn(memory.stream(), memoryName, players,
                                                            bindingsInForce(), problem);
        if (!recorder) {
            reportFileProblem(memoryName, "best games cannot be kept: " + problem);
            return playGames();
        }
        setOutside(recorder.get());
        result = runGame();
        // Must come before recorder.reset() below, or the game's Outside would be left pointing at
        // a destroyed recorder.
        setOutside(&players);
        // The score is reset when a game is lost, so its total can't be used then. A game left in
        // another way still has its points in the Score.
        const int32_t points = result == gameLost ? pointsOfLostGame() : getScore(false)->total();
        // Taken while the recorder still exists, as the frame count goes with it.
        const uint64_t frames = recorder->frames();
        const bool recorded = recorder->finish();
        recorder.reset();
        // A game that never started, or whose recording did not finish, is not offered. If keeping
        // fails after a lost game, play goes on without recording; after any other ending the
        // result is returned as it is.
        if (result != gameStartFailed && recorded &&
            !offer(keeper, points, frames, memory.bytes())) {
            return result == gameLost ? playGames() : result;
        }
    }
    return result;
}

int listBestGames(std::FILE* out) {
    // Takes the path directly and not through usableFolder, so listing neither prepares a folder
    // nor complains when there is none.
    const std::string folder = bestFolderPath();
    BestKeeper keeper(folder);
    const std::optional<BestTable> table = tableToShow(folder, keeper);
    if (!table) {
        return replayFailed;
    }
    printBestTable(*table, out);
    return 0;
}

int replayBestGame(const PlayOptions& options) {
    const std::string folder = bestFolderPath();
    BestKeeper keeper(folder);
    const std::optional<BestTable> table = tableToShow(folder, keeper);
    if (!table) {
        return replayFailed;
    }
    // The caller must have set replayBest, to 1 or more, because ranks count from 1 and rank - 1
    // is used as an index below.
    const std::size_t rank = static_cast<std::size_t>(*options.replayBest);
    // With an empty table every such rank ends here as misuse of the command line.
    if (rank > table->games().size()) {
        std::fprintf(stderr, "chromawell: --replay-best %zu: %zu best games are kept\n", rank,
                     table->games().size());
        return commandLineMisuse;
    }
    PlayOptions replay = options;
    // Rank 3 is games()[2]. The other options pass through unchanged in the copy, so a best game
    // replays just like a file named by the player.
    replay.replayFile = keeper.recordingPath(table->games()[rank - 1].recording);
    return playReplay(replay);
}
