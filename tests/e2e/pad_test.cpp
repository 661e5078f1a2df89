// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game played with a game pad in a real X server, recorded: SDL 2's
// virtual joystick, where the game runs on the SDL 1.2 compatibility layer
// over SDL 2, plugged in after the game has started and found at the game's
// next look for pads; its D-pad and stick move the piece, its face buttons
// and shoulders turn it each their way, down soft-drops, up drops, Start
// pauses and resumes, each pressing its action's key in the recording;
// unplugged with a direction held it lets go of it, and the keyboard plays
// on; the recording replays.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/pad_driver.h"
#include "e2e/support/seen_piece.h"
#include "support/recording_layout.h"

namespace {

using namespace std::chrono_literals;

// Linux's numbering of an Xbox-style pad's buttons, SDL's hat bits.
constexpr int south = 0;
constexpr int east = 1;
constexpr int leftShoulder = 4;
constexpr int rightShoulder = 5;
constexpr int startButton = 7;
constexpr uint8_t centred = 0;
constexpr uint8_t up = 1;
constexpr uint8_t right = 2;
constexpr uint8_t down = 4;
constexpr uint8_t left = 8;
constexpr int stickAcross = 0;
constexpr int16_t stickFullLeft = -32768;
constexpr int16_t stickFullRight = 32767;

// The game never runs faster than its frames, and in the first minutes of a
// game gravity takes more than 15 frames a row: a piece that falls faster was
// dropped.
constexpr auto slowestGravityRow = 15 * frameSlot;
// SDL 1.2 finds pads only when its joystick part starts, which the game
// does again at most once a second while it has no pad.
constexpr auto lookInterval = 1s;

// For failure messages that read.
long long milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

struct Place {
    int column;
    int row;
};

// Where the piece stands unturned in the well, pivot's column and row;
// nothing while it stands turned.
std::optional<Place> placeOf(const SeenPiece& piece, const WindowView& view) {
    const auto well = view.well();
    for (int column = 0; column < WindowView::wellColumns; ++column) {
        if (const auto row = pivotRowInWell(piece, well, column)) {
            return Place{column, *row};
        }
    }
    return std::nullopt;
}

int lowestRow(const SeenPiece& piece, const Place& place) {
    int lowest = 0;
    for (const CellAt& cell : cellsOf(piece.shape, place.column, place.row)) {
        lowest = std::max(lowest, cell.row);
    }
    return lowest;
}

int rightmostColumn(const SeenPiece& piece, const Place& place) {
    int rightmost = 0;
    for (const CellAt& cell : cellsOf(piece.shape, place.column, place.row)) {
        rightmost = std::max(rightmost, cell.column);
    }
    return rightmost;
}

// The pad log's events after the given line, without their times, up to the
// third.
std::vector<std::string> eventsAfter(const std::string& log, const std::string& line) {
    std::istringstream lines(log.substr(log.find(line + "\n") + line.size() + 1));
    std::vector<std::string> events;
    for (std::string event; events.size() < 3 && std::getline(lines, event);) {
        events.push_back(event.substr(0, event.rfind(' ')));
    }
    return events;
}

// A press of the pad and its release.
struct PadPress {
    const char* name;
    std::function<bool(PadDriver&)> press;
    std::function<bool(PadDriver&)> release;
};

PadPress hatPress(const char* name, uint8_t position) {
    return {name, [position](PadDriver& pad) { return pad.hat(position); },
            [](PadDriver& pad) { return pad.hat(centred); }};
}

PadPress buttonPress(const char* name, int button) {
    return {name, [button](PadDriver& pad) { return pad.button(button, true); },
            [button](PadDriver& pad) { return pad.button(button, false); }};
}

PadPress stickPress(const char* name, int16_t across) {
    return {name, [across](PadDriver& pad) { return pad.axis(stickAcross, across); },
            [](PadDriver& pad) { return pad.axis(stickAcross, 0); }};
}

class PlayedWithAPad : public GameInXServer {
  protected:
    void SetUp() override {
        if (std::getenv(compatSdlVariable) == nullptr) {
            GTEST_SKIP() << "only SDL 2 attaches a virtual joystick; the classic SDL 1.2 has none";
        }
    }

    // The piece where it stands unturned, once it does.
    Place placeOfPiece() {
        std::optional<Place> place;
        watchFor(
            [&](const WindowView& view) {
                place = placeOf(piece, view);
                return place.has_value();
            },
            reactionTimeout);
        EXPECT_TRUE(place) << describe(piece) << " is not in the well\n" << describe(look());
        return place.value_or(Place{-1, -1});
    }

    // Pressed until the view shows what the press does, then let go.
    std::optional<WindowView> pressUntil(const PadPress& input,
                                         const std::function<bool(const WindowView&)>& done) {
        EXPECT_TRUE(input.press(pad)) << input.name << ": " << pad.log();
        auto view = watchFor(done, reactionTimeout);
        EXPECT_TRUE(input.release(pad)) << input.name << " let go: " << pad.log();
        return view;
    }

    // The D-pad and the stick each move the piece a column or more their way.
    void expectMoves() {
        const struct {
            PadPress move;
            int way;
        } moves[] = {
            {hatPress("the D-pad left", left), -1},
            {hatPress("the D-pad right", right), 1},
            {stickPress("the stick left", stickFullLeft), -1},
            {stickPress("the stick right", stickFullRight), 1},
        };
        for (const auto& entry : moves) {
            const Place before = placeOfPiece();
            const int way = entry.way;
            ASSERT_TRUE(pressUntil(entry.move,
                                   [&](const WindowView& view) {
                                       const auto place = placeOf(piece, view);
                                       return place && (place->column - before.column) * way >= 1;
                                   }))
                << entry.move.name << " did not move the piece\n"
                << describe(look());
        }
    }

    // Each turn of the pad undone by the keyboard's key for the other way.
    void expectTurns() {
        const struct {
            PadPress turn;
            const char* otherWay;
        } turns[] = {
            {buttonPress("south", south), "p"},
            {buttonPress("east", east), "l"},
            {buttonPress("the left shoulder", leftShoulder), "p"},
            {buttonPress("the right shoulder", rightShoulder), "l"},
        };
        for (const auto& [turn, otherWay] : turns) {
            const Place before = placeOfPiece();
            ASSERT_TRUE(pressUntil(turn,
                                   [&](const WindowView& view) {
                                       return !placeOf(piece, view) && view.blocksInWell() == 4;
                                   }))
                << turn.name << " did not turn the piece\n"
                << describe(look());
            x.pressKey(otherWay);
            ASSERT_EQ(placeOfPiece().column, before.column)
                << turn.name << ", then " << otherWay << "\n"
                << describe(look());
        }
    }

    // Start pauses, shown in the title; a move while paused moves nothing;
    // Start again resumes.
    void expectPause() {
        const Place before = placeOfPiece();
        const PadPress start = buttonPress("Start", startButton);
        ASSERT_TRUE(start.press(pad));
        ASSERT_TRUE(waitForPause(true)) << x.windowTitle();
        ASSERT_TRUE(start.release(pad));
        const PadPress moveWhilePaused = hatPress("the D-pad left", left);
        ASSERT_TRUE(moveWhilePaused.press(pad));
        ASSERT_TRUE(moveWhilePaused.release(pad));
        ASSERT_TRUE(start.press(pad));
        ASSERT_TRUE(waitForPause(false)) << x.windowTitle();
        ASSERT_TRUE(start.release(pad));
        ASSERT_EQ(placeOfPiece().column, before.column) << "the paused piece moved";
    }

    // Held down, the piece falls faster than gravity could take it; up then
    // takes it to the floor, and the next piece comes in.
    void expectDrops() {
        const Place before = placeOfPiece();
        const auto heldAt = Clock::now();
        ASSERT_TRUE(pressUntil(hatPress("the D-pad down", down),
                               [&](const WindowView& view) {
                                   const auto place = placeOf(piece, view);
                                   return place && place->row >= before.row + 4;
                               }))
            << "down did not drop the piece\n"
            << describe(look());
        EXPECT_LT(milliseconds(Clock::now() - heldAt), milliseconds(4 * slowestGravityRow))
            << "down: only gravity";

        const auto next = pieceInPreview(look().preview());
        ASSERT_TRUE(next) << describe(look());
        const Place high = placeOfPiece();
        const auto droppedAt = Clock::now();
        ASSERT_TRUE(pressUntil(hatPress("the D-pad up", up),
                               [&](const WindowView& view) {
                                   const auto place = placeOf(piece, view);
                                   return place &&
                                          lowestRow(piece, *place) == WindowView::wellRows - 1;
                               }))
            << "up did not land the piece\n"
            << describe(look());
        EXPECT_LT(
            milliseconds(Clock::now() - droppedAt),
            milliseconds((WindowView::wellRows - 1 - lowestRow(piece, high)) * slowestGravityRow))
            << "up: only gravity";
        piece = *next;
        placeOfPiece();
    }

    // Unplugged while it holds right, the pad lets go: the keyboard then
    // walks the piece away from the wall, where a right still held would
    // bring it back at once.
    void expectUnplugLetsGo() {
        const PadPress holdRight = hatPress("the D-pad right", right);
        ASSERT_TRUE(holdRight.press(pad));
        ASSERT_TRUE(watchFor(
            [&](const WindowView& view) {
                const auto place = placeOf(piece, view);
                return place && rightmostColumn(piece, *place) == WindowView::wellColumns - 1;
            },
            reactionTimeout))
            << "right held did not take the piece to the wall\n"
            << describe(look());
        ASSERT_TRUE(pad.unplug()) << pad.log();
        const int atTheWall = placeOfPiece().column;
        for (int steps = 1; steps <= 3; ++steps) {
            x.pressKey("a");
            ASSERT_TRUE(watchFor(
                [&](const WindowView& view) {
                    const auto place = placeOf(piece, view);
                    return place && place->column == atTheWall - steps;
                },
                reactionTimeout))
                << "a, " << steps << " times, after the pad went\n"
                << describe(look());
        }
        // Down on the floor or on the piece before, which is no higher
        // than four rows.
        x.pressKey("w");
        ASSERT_TRUE(watchFor(
            [&](const WindowView& view) {
                const auto place = placeOf(piece, view);
                return place && lowestRow(piece, *place) >= WindowView::wellRows - 5;
            },
            reactionTimeout))
            << "the keyboard's drop after the pad went\n"
            << describe(look());
    }

    PadDriver pad{dir};
    SeenPiece piece{};
};

TEST_F(PlayedWithAPad, PluggedInWhileTheGameRunsPlaysAsItsKeysAndLetsGoWhenUnplugged) {
    auto game = start(dir.path(), gameBinary(), pad.environment(), {"--record", "game.cwr"});
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    piece = entered->piece;
    // Looking again and again while no pad is there.
    ASSERT_TRUE(
        watchFor([&](const WindowView&) { return pad.times("look").size() >= 2; }, reactionTimeout))
        << pad.log();

    ASSERT_TRUE(pad.plug()) << pad.log();
    const auto pluggedIn = Clock::now();
    ASSERT_TRUE(pad.waitFor("in use", reactionTimeout)) << pad.log();
    const auto looks = pad.times("look");
    std::cout << "the pad was found " << milliseconds(pad.times("plugged").front() - pluggedIn)
              << " ms after it was plugged in\n";
    for (std::size_t look = 1; look < looks.size(); ++look) {
        EXPECT_GE(milliseconds(looks[look] - looks[look - 1]), milliseconds(lookInterval - 2ms))
            << pad.log();
    }
    // The first look after the plug found the pad, and the game opened it.
    const std::string log = pad.log();
    const std::vector<std::string> found = {"look", "plugged", "in use"};
    EXPECT_EQ(eventsAfter(log, "done 1"), found) << log;

    ASSERT_NO_FATAL_FAILURE(expectMoves());
    ASSERT_NO_FATAL_FAILURE(expectTurns());
    ASSERT_NO_FATAL_FAILURE(expectPause());
    ASSERT_NO_FATAL_FAILURE(expectDrops());
    ASSERT_NO_FATAL_FAILURE(expectUnplugLetsGo());
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(10s), 0) << game->errors();

    // Every press of the pad is its action's key press in the recording.
    EXPECT_EQ(layoutOf(dir.file("game.cwr")).keyPresses,
              (std::vector<uint32_t>{SDLK_a,     SDLK_d, SDLK_a,     SDLK_d,          // moves
                                     SDLK_l,     SDLK_p, SDLK_p,     SDLK_l,          // south, east
                                     SDLK_l,     SDLK_p, SDLK_p,     SDLK_l,          // shoulders
                                     SDLK_SPACE, SDLK_a, SDLK_SPACE,                  // the pause
                                     SDLK_s,     SDLK_w,                              // drops
                                     SDLK_d,     SDLK_a, SDLK_a,     SDLK_a, SDLK_w,  // unplugged
                                     SDLK_ESCAPE}));
    GameProcess replay(dir.path(), {{"DISPLAY", std::nullopt}, {"HOME", dir.path()}}, gameBinary(),
                       {"--replay", "game.cwr", "--headless"});
    EXPECT_EQ(replay.waitForExit(60s), 0) << replay.errors();
    EXPECT_EQ(replay.output(), game->output());
}

}  // namespace
