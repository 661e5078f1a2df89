// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/game_in_x_server.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "e2e/support/followed_chain.h"
#include "e2e/support/player.h"

namespace {

using namespace std::chrono_literals;

// At 41 ms a frame, this leaves room for about ten looks at each.
constexpr std::chrono::milliseconds lookInterval{4};
// A player that clears a row in the well takes far less.
constexpr auto playTimeout = 150s;
// Indexed by action; the order must be the one in which the game asks for its keys, since
// rebindAllKeys waits for the prompts from 0 to 6.
const char* const actionNames[] = {"LEFT", "RIGHT", "UP", "DOWN", "A", "B", "PAUSE"};

}  // namespace

// The action must be 0 to 6, as the index is not checked. Action 0 gives "Enter key for LEFT: "
// and a newline, the space before it being part of the text waited for.
std::string rebindingPrompt(int action) {
    return std::string("Enter key for ") + actionNames[action] + ": \n";
}

GameProcess::Environment GameInXServer::environment() const {
    return {{"DISPLAY", x.displayName()}, {"HOME", dir.path()}, {"SDL_VIDEODRIVER", "x11"}};
}

GameProcess::Environment GameInXServer::environment(const GameProcess::Environment& extra) const {
    GameProcess::Environment variables = environment();
    for (const auto& [name, value] : extra) {
        // An extra variable replaces one of the same name, so a test can point DISPLAY elsewhere
        // and still keep the scratch HOME.
        variables[name] = value;
    }
    return variables;
}

std::unique_ptr<GameProcess> GameInXServer::start() {
    return start(dir.path());
}

std::unique_ptr<GameProcess> GameInXServer::start(const std::string& workDir,
                                                  const std::string& binary,
                                                  const GameProcess::Environment& extra,
                                                  const std::vector<std::string>& arguments) {
    auto game = std::make_unique<GameProcess>(workDir, environment(extra), binary, arguments);
    // These are EXPECTs because an ASSERT cannot return from a function with a result. After a
    // failure the remaining steps still run and the caller still gets the process.
    EXPECT_TRUE(game->waitForOutput("Entering main loop.\n", 10s)) << game->output();
    EXPECT_TRUE(x.waitForWindow(10s));
    // By now the window is up, so the SDL library that opened it is mapped and can be checked.
    expectTheChosenSdl(*game);
    EXPECT_TRUE(watchFor([](const WindowView& view) { return view.showsGame(); }, 10s))
        << "the game never drew its window";
    return game;
}

WindowView GameInXServer::look() {
    // The interval runs from the start of one look to the start of the next, so a grab that takes
    // 4 ms or more adds no sleep. The first look finds lastLook at the clock's epoch and goes
    // ahead at once.
    std::this_thread::sleep_until(lastLook + lookInterval);
    lastLook = Clock::now();
    return WindowView(x.grab());
}

std::optional<WindowView> GameInXServer::watchFor(
    const std::function<bool(const WindowView&)>& wanted, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The deadline is checked only between looks: a look begun in time still counts if it ends
    // late, and a zero timeout may allow none.
    while (Clock::now() < deadline) {
        WindowView view = look();
        if (wanted(view)) {
            return view;
        }
    }
    return std::nullopt;
}

std::optional<EnteredPiece> GameInXServer::waitForNextPiece() {
    // The preview has to be read before the piece enters, because the well is then searched for
    // this very piece.
    const auto piece = pieceInPreview(look().preview());
    if (!piece) {
        return std::nullopt;
    }
    std::optional<int> row;
    watchFor(
        [&](const WindowView& view) {
            // The row is kept outside the lambda, as watchFor returns only the view.
            row = pivotRowInWell(*piece, view.well());
            return row.has_value();
        },
        2 * gravityStep);
    if (!row) {
        return std::nullopt;
    }
    return EnteredPiece{*piece, *row};
}

void GameInXServer::rebindAllKeys(const GameProcess& game, const std::array<const char*, 7>& keys) {
    x.pressKey("Return");
    for (int action = 0; action < 7; ++action) {
        // A failed ASSERT leaves only this function, with the remaining keys unbound; the calling
        // test goes on unless it checks for the failure.
        ASSERT_TRUE(game.waitForErrors(rebindingPrompt(action), 5s)) << game.errors();
        x.pressKey(keys[action]);
    }
}

bool GameInXServer::waitForPause(bool paused) {
    const auto deadline = Clock::now() + reactionTimeout;
    // The title is read before the deadline is looked at, so a state already reached returns true
    // at once.
    while ((x.windowTitle().find("paused") != std::string::npos) != paused) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void GameInXServer::expectKeyMovesNextPieceLeft(const char* key,
                                                std::chrono::milliseconds timeout) {
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    x.pressKey(key);
    EXPECT_TRUE(watchFor(
        [&](const WindowView& view) {
            // Any row will do, since gravity may lower the piece between the key press and the
            // look.
            return pivotRowInWell(entered->piece, view.well(), entryColumn - 1).has_value();
        },
        timeout))
        << key << " did not move the piece left\n"
        << describe(look());
}

std::optional<WindowView> GameInXServer::playUntilPointsAreBanked(const GameProcess& game) {
    Player player(x);
    const auto deadline = Clock::now() + playTimeout;
    // The whole output is searched, so points banked before the call end the loop before a piece
    // is played.
    while (pointsLines(game.output()).empty() && Clock::now() < deadline) {
        player.play(look());
    }
    if (pointsLines(game.output()).empty()) {
        ADD_FAILURE() << "nothing was cleared in " << player.piecesPlayed() << " pieces; last:\n"
                      << player.lastMove() << describe(look());
        return std::nullopt;
    }
    // Points can be printed while the window still shows the chain, so this waits for highlights
    // and bar to go. If they stay for 5 s the result is empty, with no failure recorded here.
    return watchFor(
        [](const WindowView& view) { return !view.anyHighlighted() && !view.chainBarLit(); }, 5s);
}

// Soft drop held brings each next piece in at once, until the stack is well
// on its way up; the last pieces come in at their own pace, so that the
// fresh game does not start with the key down.
void GameInXServer::loseTheGame(const GameProcess& game, const char* softDrop,
                                const char* hardDrop) {
    // The running game has printed these lines already, so a loss shows as the count going up, for
    // example from 1 to 2.
    const int gamesBefore = occurrences(game.output(), startupLines);
    x.holdKey(softDrop);
    bool held = true;
    const auto deadline = Clock::now() + 60s;
    while (occurrences(game.output(), startupLines) == gamesBefore && Clock::now() < deadline) {
        x.pressKey(hardDrop);
        std::this_thread::sleep_for(50ms);
        // Testing held first saves the look once the key is up.
        if (held && look().blocksInWell() >= 16) {
            x.releaseKey(softDrop);
            held = false;
        }
    }
    // The loop can end before a look has counted 16 blocks, and the key would then stay down in
    // the X server for whatever follows.
    if (held) {
        x.releaseKey(softDrop);
    }
    // Exactly one new start is wanted: none means the time ran out, and two mean that the fresh
    // game was lost as well.
    EXPECT_EQ(occurrences(game.output(), startupLines), gamesBefore + 1) << game.output();
}

void expectTheChosenSdl(const GameProcess& game) {
    const std::string classic = game.mappedLibrary("libSDL-1.2.so");
    const std::string sdl2 = game.mappedLibrary("libSDL2-2.0.so");
    const char* compatDir = std::getenv(compatSdlVariable);
    if (compatDir == nullptr) {
        EXPECT_NE(classic, "") << "the game runs without SDL 1.2";
        EXPECT_EQ(sdl2, "") << "the game runs on SDL 2";
        return;
    }
    // canonical resolves symbolic links and throws if the directory does not exist. The closing
    // slash keeps a directory such as /a/sdl from matching /a/sdl-old.
    const std::string compat = std::filesystem::canonical(compatDir).string() + "/";
    // Searching backwards from position 0 can match only there, which makes this a test for a
    // prefix.
    EXPECT_EQ(classic.rfind(compat, 0), 0u) << "SDL 1.2 from " << classic << ", not " << compat;
    EXPECT_NE(sdl2, "") << "the compatibility layer runs without SDL 2";
}

int occurrences(const std::string& output, const std::string& text) {
    int count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        ++count;
    }
    return count;
}
