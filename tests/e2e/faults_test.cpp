// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game goes on through what can go wrong around it: a re-binding whose
// file cannot be written because the working directory is read-only or the
// disk is full, and a keyconfig.txt that binds one key to several actions.
// Where it cannot go on, its display gone, it ends at once and keeps what
// it recorded.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "e2e/support/alsa_capture.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/mounts.h"
#include "e2e/support/seen_piece.h"
#include "pieces/quad.h"
#include "support/quad_maker.h"
#include "support/recording_layout.h"
#include "support/sound_recorder.h"
#include "support/test_grid.h"

namespace {

using namespace std::chrono_literals;

class Faults : public GameInXServer {};

// The old bindings: LEFT and RIGHT swapped.
const std::string oldBindings = "100\n97\n119\n115\n108\n112\n32\n";

TEST_F(Faults, ARebindingThatCannotBeSavedKeepsTheOldFileAndHoldsForThisRun) {
    struct Fault {
        const char* name;
        std::function<std::shared_ptr<void>(const ScratchDir&)> make;
    };
    const Fault faults[] = {
        {"read-only working directory",
         [](const ScratchDir& work) {
             work.write("keyconfig.txt", oldBindings);
             return std::make_shared<ReadOnlyMount>(work.path());
         }},
        {"full disk",
         [](const ScratchDir& work) {
             return std::make_shared<FullDisk>(
                 work.path(), std::map<std::string, std::string>{{"keyconfig.txt", oldBindings}});
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        ScratchDir work;
        const auto mounted = fault.make(work);
        auto game = start(work.path());
        // LEFT on j, the rest on the default keys.
        const std::array<const char*, 7> keys = {"j", "d", "w", "s", "l", "p", "space"};
        ASSERT_NO_FATAL_FAILURE(rebindAllKeys(*game, keys));

        // The game goes on with the new bindings: j moves the next piece left.
        expectKeyMovesNextPieceLeft("j", reactionTimeout);

        x.pressKey("Escape");
        EXPECT_EQ(game->waitForExit(5s), 0);
        // Nothing is reported, nothing is lost, nothing is left behind.
        EXPECT_EQ(game->output(), startupLines + "Exited cleanly\n");
        EXPECT_EQ(work.read("keyconfig.txt"), oldBindings);
        EXPECT_FALSE(work.exists("keyconfig.txt.new"));
    }
}

// A game piece of the same shape and colours, where the window shows it.
std::vector<std::string> landed(const SeenPiece& piece, int pivotRow,
                                const std::function<void(Quad&)>& moves) {
    SoundRecorder quiet;
    TestGrid grid;
    auto quad = makeQuadOf(piece.shape, piece.colors, entryColumn, pivotRow, &grid.grid);
    moves(*quad);
    while (quad->fall() == quadMoved) {
    }
    return grid.bottomRows(WindowView::wellRows);
}

std::vector<std::string> lowerRows(const std::vector<std::string>& well) {
    return {well.begin() + 8, well.end()};
}

TEST_F(Faults, AKeyBoundToPauseAndLeftMovesThePieceOnlyWhenItResumes) {
    // LEFT and PAUSE both on a.
    dir.write("keyconfig.txt", "97\n100\n119\n115\n108\n112\n97\n");
    auto game = start();
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());

    x.pressKey("a");  // pauses: no move
    ASSERT_TRUE(waitForPause(true));
    const auto paused = look().well();
    EXPECT_EQ(pivotRowInWell(entered->piece, paused), entered->pivotRow) << describe(paused);
    EXPECT_FALSE(watchFor([&](const WindowView& view) { return view.well() != paused; },
                          gravityStep + 200ms))
        << "the game went on while paused";

    x.pressKey("a");  // resumes, then moves
    EXPECT_TRUE(watchFor(
        [&](const WindowView& view) {
            return pivotRowInWell(entered->piece, view.well(), entryColumn - 1).has_value();
        },
        reactionTimeout))
        << describe(look());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

TEST_F(Faults, AKeyBoundToTurnLeftAndHardDropDoesAllThreeInThatOrder) {
    // LEFT, UP and B all on a: turned clockwise, moved left, dropped.
    dir.write("keyconfig.txt", "97\n100\n97\n115\n108\n97\n32\n");
    auto game = start();
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    const auto expected = lowerRows(landed(entered->piece, entered->pivotRow, [](Quad& quad) {
        quad.rotateClockwise();
        quad.moveLeft();
    }));
    x.pressKey("a");
    const auto dropped =
        watchFor([&](const WindowView& view) { return lowerRows(view.well()) == expected; },
                 reactionTimeout);
    EXPECT_TRUE(dropped) << "expected\n" << describe(expected) << describe(look());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

// The X server dies under a game that records and plays its sound: the game
// stops its sound, keeps every whole frame of its recording, the last keys
// pressed among them, and ends at once with status 1. The recording replays.
TEST_F(Faults, AGameWhoseDisplayDiesEndsAtOnceAndKeepsItsRecording) {
    AlsaCapture sound(dir, 1.0);
    auto game = start(dir.path(), gameBinary(), {}, {"--record", "game.cwr"});
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    ASSERT_TRUE(sound.waitUntilFull(5s)) << "the game played no sound";
    // Each move seen in the window before the next key: the game has played
    // the frame of the last one when the server goes.
    const std::pair<const char*, int> moves[] = {
        {"a", entryColumn - 1}, {"d", entryColumn}, {"d", entryColumn + 1}};
    for (const auto& [key, column] : moves) {
        x.pressKey(key);
        ASSERT_TRUE(watchFor(
            [&, column = column](const WindowView& view) {
                return pivotRowInWell(entered->piece, view.well(), column).has_value();
            },
            reactionTimeout))
            << key << "\n"
            << describe(look());
    }
    x.vanish();
    // Still running after that, it is killed: it would have run on forever.
    EXPECT_EQ(game->waitForExit(5s), 1) << game->errors();
    EXPECT_EQ(game->output(), startupLines);

    const RecordingLayout recorded = layoutOf(dir.file("game.cwr"));
    ASSERT_FALSE(recorded.frameEnds.empty());
    EXPECT_EQ(dir.read("game.cwr").size(), recorded.frameEnds.back())
        << "the recording ends inside a frame";
    EXPECT_EQ(recorded.keyPresses, (std::vector<uint32_t>{SDLK_a, SDLK_d, SDLK_d}));
    GameProcess replay(dir.path(), {{"DISPLAY", std::nullopt}, {"HOME", dir.path()}}, gameBinary(),
                       {"--replay", "game.cwr", "--headless"});
    EXPECT_EQ(replay.waitForExit(60s), 0) << replay.errors();
    EXPECT_EQ(replay.errors(), "chromawell: game.cwr: the recording ends early, after frame " +
                                   std::to_string(recorded.frameEnds.size()) + "\n");
}

}  // namespace
