// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/reference_frames.h"
#include "support/scratch_dir.h"

// The keys the recorded game's re-binding binds, none of them a default key,
// and the keyconfig.txt it saves.
extern const std::array<const char*, 7> reboundKeys;
extern const std::string reboundKeyFile;

// A real game played through the window with the default keys under
// --record: moves, turns, both drops and a pause, until a row is cleared;
// then a re-binding, play with the new keys, hard drops until the game is
// lost, a few keys in the fresh game, and Escape.
struct RecordedGame {
    ScratchDir dir;  // the game's working directory, which holds the recording
    std::string recording = dir.file("game.cwr");
    std::string output;
    std::string errors;
    // Looks at the window after the clear, while paused, and in the fresh
    // game after the lost one.
    std::vector<WindowImage> moments;
    // From the start to the exit, less the re-binding's wait, which a replay
    // skips.
    std::chrono::milliseconds pace{};
    bool complete = false;
};

// A replay looked at in its window until it ended.
struct WatchedReplay {
    explicit WatchedReplay(const ReferenceFrames& reference) : frames(reference, false) {}

    FramesInOrder frames;
    std::optional<int> status;
    std::string output;
    std::chrono::steady_clock::duration length{};
    // Of the looks that showed the game, how many found it asleep in its
    // frame's slot: none when it does not sleep, whatever the machine's
    // load, and some at pace.
    std::size_t looksAtTheGame = 0;
    std::size_t looksAsleep = 0;
};

// Tests of one game recorded for all of them, in a private X server each.
class RecordedGameInXServer : public GameInXServer {
  protected:
    // The game, recorded by the first test that asks, with that test's X
    // server; null if it could not be recorded.
    const RecordedGame* recordedGame();
    // The recorded game's frames as its replay draws them; null if they
    // could not be taken.
    const ReferenceFrames* referenceFrames(const RecordedGame& game);

    // The game replaying the recording in the scratch directory, with
    // options after --replay FILE.
    std::unique_ptr<GameProcess> startReplay(const RecordedGame& game,
                                             const std::vector<std::string>& options = {});
    // Starts a replay in the window and looks at it until it ends. Every
    // look that shows the game is held against the reference frames, in
    // their order, and handed to eachLook; the window is bare before the
    // first frame and once the game has closed it.
    WatchedReplay watchReplay(
        const RecordedGame& game, const ReferenceFrames& reference,
        const std::vector<std::string>& options,
        const std::function<void(const WindowView&)>& eachLook = [](const WindowView&) {});
    // Whether a window shows up before the game ends.
    bool windowAppearsBeforeExit(GameProcess& game, std::chrono::seconds timeout);

  private:
    void record(RecordedGame& game);
    void playUntilPointsAreBanked(const GameProcess& playing, RecordedGame& game);
    void moveTurnAndSoftDrop();
    void pauseAndLook(RecordedGame& game);
    void waitForKeyFile(const ScratchDir& gameDir, const std::string& keys);
    void playWithTheReboundKeys();
    void loseWithHardDrops(const GameProcess& playing);
    void lookAtTheFreshGame(RecordedGame& game);
};
