// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/recorded_game.h"

#include <thread>

#include "e2e/support/followed_chain.h"
#include "e2e/support/player.h"

namespace {

using namespace std::chrono_literals;

// Bounds the wait for the first cleared row, which depends on the pieces the game happens to deal.
// Once it is over, playUntilPointsAreBanked fails with the player's last move.
constexpr auto playTimeout = 150s;

// Recorded once a test program, since a replay at pace lasts as long again.
std::unique_ptr<RecordedGame> sharedGame;
// Holds one set of frames and no note of which game they belong to, so it serves only as long as
// each caller passes the shared game.
std::optional<ReferenceFrames> sharedReference;

}  // namespace

// Listed in the order the game asks for them. reboundKeyFile has one line per key in the same
// order (its 122, 120 and 109 are the character codes of z, x and m), so a change to either needs
// the matching change to the other.
const std::array<const char*, 7> reboundKeys = {"Left", "Right", "Up", "Down", "z", "x", "m"};
const std::string reboundKeyFile = "276\n275\n273\n274\n122\n120\n109\n";

const RecordedGame* RecordedGameInXServer::recordedGame() {
    // The pointer is set before recording starts, so a failed recording is not tried again: later
    // tests find the incomplete game and get null at once. A failed assertion in record() only
    // returns from it, which is why success is read from `complete`.
    if (!sharedGame) {
        sharedGame = std::make_unique<RecordedGame>();
        record(*sharedGame);
    }
    return sharedGame->complete ? sharedGame.get() : nullptr;
}

const ReferenceFrames* RecordedGameInXServer::referenceFrames(const RecordedGame& game) {
    // Unlike the game, a failed attempt leaves this empty, so the next test that asks runs the
    // program again and reports the problem itself.
    if (!sharedReference) {
        std::string problem;
        sharedReference = ReferenceFrames::of(game.recording, problem);
        EXPECT_TRUE(sharedReference) << problem;
    }
    return sharedReference ? &*sharedReference : nullptr;
}

// The replay runs in the test's own directory and not in game.dir, where the recorded game saved
// its re-bound keys.
std::unique_ptr<GameProcess> RecordedGameInXServer::startReplay(
    const RecordedGame& game, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"--replay", game.recording};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<GameProcess>(dir.path(), environment(), gameBinary(), arguments);
}

WatchedReplay RecordedGameInXServer::watchReplay(
    const RecordedGame& game, const ReferenceFrames& reference,
    const std::vector<std::string>& options,
    const std::function<void(const WindowView&)>& eachLook) {
    // The result keeps a reference to the reference frames, so they must outlive it. Its looks may
    // find the same frame twice, since two looks can fall within one frame.
    WatchedReplay replay(reference);
    const auto startedAt = Clock::now();
    const auto replaying = startReplay(game, options);
    // Allows for a slow machine: a game with a pace of 40 s gets 2 * 40 + 60 = 140 s.
    const auto deadline = startedAt + 2 * game.pace + 60s;
    while (replaying->running() && Clock::now() < deadline) {
        // Asked before the look, which takes time of its own, but counted only if that look shows
        // the game, so both counters cover the same looks.
        const bool asleep = replaying->asleep();
        const WindowView view = look();
        // A bare window matches no reference frame and would be kept as a mismatch, so it must not
        // reach see().
        if (!view.showsGame()) {
            continue;
        }
        ++replay.looksAtTheGame;
        replay.looksAsleep += asleep ? 1 : 0;
        // Checked while the process still runs and before see() adds a frame, so it happens on the
        // first look that shows the game, and again on later ones until a look has matched.
        if (replay.frames.frames().empty()) {
            expectTheChosenSdl(*replaying);
        }
        replay.frames.see(view.image());
        eachLook(view);
    }
    // Reached at the exit or at the deadline; in the second case the game gets 10 s more. The
    // length is taken after this wait and includes it.
    replay.status = replaying->waitForExit(10s);
    replay.length = Clock::now() - startedAt;
    replay.output = replaying->output();
    return replay;
}

bool RecordedGameInXServer::windowAppearsBeforeExit(GameProcess& game,
                                                    std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    bool appeared = false;
    while (game.running() && Clock::now() < deadline) {
        // Once a window has been seen it is not asked for again, so one that closes before the
        // game ends still counts.
        appeared = appeared || x.waitForWindow(0ms);
        std::this_thread::sleep_for(2ms);
    }
    // One last question covers a window that came up between the final look in the loop and its
    // end.
    return appeared || x.waitForWindow(0ms);
}

// The steps depend on each other: each starts from the state the one before left, and all go into
// one recording. Each is wrapped in ASSERT_NO_FATAL_FAILURE because a fatal failure inside a
// helper returns only from that helper, and the recording would go on from a wrong state.
void RecordedGameInXServer::record(RecordedGame& game) {
    const auto startedAt = Clock::now();
    auto playing = start(game.dir.path(), gameBinary(), {}, {"--record", game.recording});
    ASSERT_NO_FATAL_FAILURE(playUntilPointsAreBanked(*playing, game));
    ASSERT_NO_FATAL_FAILURE(moveTurnAndSoftDrop());
    ASSERT_NO_FATAL_FAILURE(pauseAndLook(game));
    const auto rebindingAt = Clock::now();
    ASSERT_NO_FATAL_FAILURE(rebindAllKeys(*playing, reboundKeys));
    ASSERT_NO_FATAL_FAILURE(waitForKeyFile(game.dir, reboundKeyFile));
    // Covers both the key presses and the wait for the file. If the whole run takes 50 s and this
    // 6 s, the pace is 44 s.
    const auto rebindingWait = Clock::now() - rebindingAt;
    ASSERT_NO_FATAL_FAILURE(playWithTheReboundKeys());
    ASSERT_NO_FATAL_FAILURE(loseWithHardDrops(*playing));
    ASSERT_NO_FATAL_FAILURE(lookAtTheFreshGame(game));
    x.pressKey("Escape");
    ASSERT_EQ(playing->waitForExit(5s), 0) << playing->output();
    game.pace = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startedAt -
                                                                      rebindingWait);
    game.output = playing->output();
    game.errors = playing->errors();
    // Set last, so that any earlier return leaves the game marked as unusable.
    game.complete = true;
}

void RecordedGameInXServer::playUntilPointsAreBanked(const GameProcess& playing,
                                                     RecordedGame& game) {
    Player player(x);
    const auto deadline = Clock::now() + playTimeout;
    // The clear is noticed in the game's console output, not in the window, so the loop can end
    // while the row is still being swept.
    while (pointsLines(playing.output()).empty() && Clock::now() < deadline) {
        player.play(look());
    }
    ASSERT_FALSE(pointsLines(playing.output()).empty())
        << "nothing was cleared in " << player.piecesPlayed() << " pieces; last:\n"
        << player.lastMove() << describe(look());
    // Waits until no block is highlighted and the chain bar is dark, so that the picture kept is
    // one of a well at rest. It becomes moments[0]; the paused picture and the fresh game's follow
    // in that order.
    const auto atRest = watchFor(
        [](const WindowView& view) { return !view.anyHighlighted() && !view.chainBarLit(); }, 5s);
    ASSERT_TRUE(atRest) << describe(look());
    game.moments.push_back(atRest->image());
}

// A piece that came in while the player looked on would take many seconds to
// land by itself: it is dropped first.
void RecordedGameInXServer::moveTurnAndSoftDrop() {
    x.pressKey("w");
    ASSERT_TRUE(waitForNextPiece()) << describe(look());
    x.pressKeys({"a", "p", "d", "l"});
    x.holdKey("s");
    // The key has to stay down for a while to act as a soft drop and not as a single press.
    std::this_thread::sleep_for(300ms);
    x.releaseKey("s");
}

// The move pressed while paused is in the recording too, and must move
// nothing in the replay either.
void RecordedGameInXServer::pauseAndLook(RecordedGame& game) {
    x.pressKey("space");
    std::this_thread::sleep_for(200ms);
    game.moments.push_back(look().image());
    x.pressKey("a");
    // Gives the game time to take the key while still paused; the next press of space ends the
    // pause.
    std::this_thread::sleep_for(100ms);
    x.pressKey("space");
}

// The file is saved once the last key is bound; a key pressed before that
// would go to the last prompt.
void RecordedGameInXServer::waitForKeyFile(const ScratchDir& gameDir, const std::string& keys) {
    const auto deadline = Clock::now() + 5s;
    while (gameDir.read("keyconfig.txt") != keys && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    // Reads the file again, so the assertion judges its final content and shows it on failure,
    // whether the loop ended by a match or by the time limit.
    ASSERT_EQ(gameDir.read("keyconfig.txt"), keys);
}

// The piece soft-dropped before is still falling: it lands at once, and the
// next one moves and turns.
void RecordedGameInXServer::playWithTheReboundKeys() {
    x.pressKey("Up");
    ASSERT_NO_FATAL_FAILURE(expectKeyMovesNextPieceLeft("Left", reactionTimeout));
    x.pressKeys({"z", "x", "Right"});
}

// With the keys the re-binding bound to the drops.
void RecordedGameInXServer::loseWithHardDrops(const GameProcess& playing) {
    loseTheGame(playing, "Down", "Up");
    // The output runs from the start of the process: the startup lines come once for the first
    // game and once more for the fresh one after the loss.
    ASSERT_EQ(occurrences(playing.output(), startupLines), 2) << playing.output();
}

void RecordedGameInXServer::lookAtTheFreshGame(RecordedGame& game) {
    // An empty well shows that the lost game's blocks are gone; without this wait the picture
    // could still be of the old game.
    ASSERT_TRUE(watchFor([](const WindowView& view) { return view.blocksInWell() == 0; }, 5s))
        << describe(look());
    ASSERT_TRUE(waitForNextPiece()) << describe(look());
    x.pressKey("x");
    std::this_thread::sleep_for(100ms);
    game.moments.push_back(look().image());
}
