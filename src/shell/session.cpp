// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/session.h"

#include <cstdlib>
#include <string>

#include "audio/stream.h"
#include "input/key_bindings.h"
#include "input/pad_world.h"
#include "pieces/color_marks.h"
#include "platform/live_outside.h"
#include "platform/recording_offer.h"
#include "render/game_window.h"
#include "render/window_title.h"
#include "replay/file_report.h"
#include "replay/recorder.h"
#include "replay/recording_player.h"
#include "score/score.h"
#include "shell/best_games.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {

// The recording being made, for a game that has to end without finishing it.
Recorder* recordingInProgress = nullptr;

// Offered to the page while the recording is in progress.
bool copyRecordingInProgress(const char* path) {
    // Reads recordingInProgress without a null check, so it relies on playRecorded, which offers
    // this function only after setting the pointer and withdraws the offer before clearing it.
    std::string problem;
    if (!recordingInProgress->copyWholeFrames(path, problem)) {
        reportFileProblem(path, problem);
        return false;
    }
    return true;
}

// Puts a recorder in place of the current outside world for the length of playGames. If the file
// cannot be opened, nothing has been installed yet, so the early return has nothing to undo.
int playRecorded(const std::string& path) {
    Outside& players = outside();
    std::string problem;
    const std::unique_ptr<Recorder> recorder =
        Recorder::create(path, players, bindingsInForce(), problem);
    if (!recorder) {
        reportFileProblem(path, problem);
        return gameStartFailed;
    }
    setOutside(recorder.get());
    recordingInProgress = recorder.get();
    offerRecordingCopies(copyRecordingInProgress);
    const int result = playGames();
    // Withdrawn before the pointer is cleared: a copy asked for in between would go through a null
    // recorder.
    offerRecordingCopies(nullptr);
    recordingInProgress = nullptr;
    recorder->finish();
    // The former world must be back before returning, because the recorder is destroyed with its
    // unique_ptr and the outside world would otherwise point at freed memory.
    setOutside(&players);
    return result;
}

}  // namespace

std::array<SDLKey, actionCount> bindingsInForce() {
    std::array<SDLKey, actionCount> bindings{};
    for (int action = 0; action < actionCount; ++action) {
        bindings[action] = keyFor(action);
    }
    return bindings;
}

int playReplay(const PlayOptions& options) {
    std::string problem;
    const std::unique_ptr<RecordingPlayer> player =
        RecordingPlayer::open(*options.replayFile, !options.fast && !options.headless, problem);
    if (!player) {
        reportFileProblem(*options.replayFile, problem);
        return replayFailed;
    }
    // The player is passed twice: as the recording, which supplies the key bindings and the
    // verdict, and as the world the game asks.
    return replayRecording(*player, *player, options.headless);
}

void stopSoundAndKeepRecording() {
    if (audioStarted) {
        stopAudio();
    }
    // Null unless playRecorded is in the middle of its games, so in any other session only the
    // sound is stopped.
    if (recordingInProgress != nullptr) {
        recordingInProgress->keepWholeFrames();
    }
}

// A lost game starts the next one at once, unless a replay has run out.
int playGames(const GameEndWatch& watch) {
    // Starts as gameLost only to let the loop begin. If the world is not playing at the outset, no
    // game runs and the result is gameQuit.
    int result = gameLost;
    while (result == gameLost && outside().standing() == Standing::playing) {
        result = runGame();
        const GameEnding ending = lastGameEnding();
        // An unfinished ending, such as a recording that stops mid-game, is not reported to the
        // watcher.
        if (watch && ending != GameEnding::unfinished) {
            const bool lost = ending == GameEnding::lost;
            watch({lost, lost ? pointsOfLostGame() : getScore(false)->total()});
        }
    }
    // gameLost can leave the loop only when the world has stopped playing, as when a replay runs
    // out just after a lost game. It becomes gameQuit, so callers never see gameLost.
    return result == gameLost ? gameQuit : result;
}

int replayRecording(RecordingPlayer& player, Outside& world, bool headless,
                    const GameEndWatch& watch) {
    // Set before playGames, since SDL reads the variable when its video starts. The last argument
    // makes it replace a driver already chosen in the environment.
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        leaveAudioOff();
    }
    bindKeysWithoutFile(player.header().bindings);
    setOutside(&world);
    setFramesSeen(!headless);
    const int result = playGames(watch);
    setFramesSeen(true);
    // The game was quit while the recording still had more to give, so the player is told. When
    // the recording itself ran out, its standing is no longer playing and this is skipped.
    if (result == gameQuit && player.standing() == Standing::playing) {
        player.gameEnded();
    }
    setOutside(nullptr);
    // A failed recording outweighs the games' own result: even a run that ended in gameQuit
    // returns replayFailed.
    return player.failed() ? replayFailed : result;
}

int playSession(const PlayOptions& options) {
    if (options.listBest) {
        return listBestGames(stdout);
    }
    useUtf8Titles();
    chooseWindow(options.windowSide, options.fullscreen, options.integer);
    setColorMarks(options.patterns);
    setMuted(options.mute);
    // The order of these tests settles which option wins: a named replay, then the best game's
    // replay, then recording to a file, then keeping the best games, then plain play.
    if (options.replayFile) {
        return playReplay(options);
    }
    if (options.replayBest) {
        return replayBestGame(options);
    }
    // The players' world: the live one, with a pad beside the keyboard.
    LiveOutside live;
    PadWorld players(live);
    setOutside(&players);
    const int result = options.recordFile ? playRecorded(*options.recordFile)
                       : options.keepBest ? playKeepingBest()
                                          : playGames();
    // Cleared while live and players still exist, as both are locals that go when this function
    // returns.
    setOutside(nullptr);
    return result;
}
