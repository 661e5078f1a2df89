// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/game_process.h"
#include "e2e/support/seen_piece.h"
#include "e2e/support/window_view.h"
#include "e2e/support/x_server.h"
#include "support/scratch_dir.h"

// What the game prints each time a game starts.
inline const std::string startupLines = "SDL initialized fine.\nEntering main loop.\n";
// The re-binding's prompt for an action, by index.
std::string rebindingPrompt(int action);

// The game's clock: frames of 41 ms, and at first a gravity step every 20
// frames, the first piece coming in with the twentieth.
constexpr std::chrono::milliseconds frameSlot{41};
constexpr auto gravityStep = 20 * frameSlot;
// How long a test waits for the game to answer a key it answers in the next
// frame: long, since a test that passes waits only as long as the game
// takes, and the test command's groups running side by side on two cores
// may hold the game back for seconds.
constexpr std::chrono::seconds reactionTimeout{20};

// A piece that has come into the well, unturned, and the row of its pivot.
struct EnteredPiece {
    SeenPiece piece;
    int pivotRow;
};

// A test with a private X server and a scratch directory, which is the
// game's working directory and home (no sound card: the game plays silent).
class GameInXServer : public testing::Test {
  protected:
    using Clock = std::chrono::steady_clock;

    GameInXServer() = default;
    // On a screen of the test's own size and depth.
    explicit GameInXServer(const XServer::Screen& screen) : x(screen) {}
    // In the X server of a compositor, which runs it.
    explicit GameInXServer(const std::string& runningDisplay) : x(runningDisplay) {}

    GameProcess::Environment environment() const;
    // The same with the extra variables set or unset.
    GameProcess::Environment environment(const GameProcess::Environment& extra) const;

    // Starts the game, with the command-line arguments given, and waits for
    // its main loop and its first frame. It runs in the scratch directory
    // unless given another working directory.
    std::unique_ptr<GameProcess> start();
    std::unique_ptr<GameProcess> start(const std::string& workDir,
                                       const std::string& binary = gameBinary(),
                                       const GameProcess::Environment& extra = {},
                                       const std::vector<std::string>& arguments = {});

    // One look at the window. Looks are a few milliseconds apart at least,
    // so that a test watching the game never starves it of the processor.
    WindowView look();

    // Looks at the window again and again until the view passes the test,
    // and returns that view; nothing after the timeout.
    std::optional<WindowView> watchFor(const std::function<bool(const WindowView&)>& wanted,
                                       std::chrono::milliseconds timeout);

    // Waits for the title to say "paused", or not: the word alone, as the
    // game's window holds it. The game has then handled the pause key.
    bool waitForPause(bool paused);

    // Reads the next piece from the preview and waits for it to come in.
    std::optional<EnteredPiece> waitForNextPiece();

    // Enter, then the keys for the seven actions in order. Presses in one
    // batch would all go to the same prompt, so each waits for its own.
    void rebindAllKeys(const GameProcess& game, const std::array<const char*, 7>& keys);

    // Waits for the next piece and fails the test unless the key moves it
    // one column left within the timeout.
    void expectKeyMovesNextPieceLeft(const char* key, std::chrono::milliseconds timeout);

    // Plays with the default keys until points are banked and the well is at
    // rest again, and returns that view; nothing if no row was cleared.
    std::optional<WindowView> playUntilPointsAreBanked(const GameProcess& game);
    // Drops pieces with the given keys (the defaults, unless re-bound)
    // until the game is lost and the next one has started.
    void loseTheGame(const GameProcess& game, const char* softDrop = "s",
                     const char* hardDrop = "w");

    XServer x;
    ScratchDir dir;

  private:
    Clock::time_point lastLook;
};

// The end-to-end tests run the game on the classic SDL 1.2, or, when this
// variable names the directory of the SDL 1.2 compatibility layer (which the
// test command puts on LD_LIBRARY_PATH as well), on that layer over SDL 2.
constexpr const char* compatSdlVariable = "CHROMAWELL_COMPAT_SDL";
// Fails the test unless the running game has loaded the SDL chosen for the run.
void expectTheChosenSdl(const GameProcess& game);

// How often a text occurs in the console output.
int occurrences(const std::string& output, const std::string& text);
