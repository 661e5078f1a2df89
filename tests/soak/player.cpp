// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/player.h"

#include <cstdlib>

#include "input/key_bindings.h"

namespace {

// Every game the player is careful with most pieces, never with fewer than
// four in five, and hits up to 15 stray keys in a thousand frames.
constexpr double leastCare = 0.8;
constexpr double careSpread = 0.2;
constexpr int strayKeysPerThousandFrames = 16;
constexpr double pauseRate = 1.0 / 3000;
// Of twenty pieces, twelve are hard-dropped, seven soft-dropped and one left
// to gravity.
constexpr int dropStyles = 20;
constexpr int hardDrops = 12;
constexpr int softDrops = 7;
// Keys held rather than tapped: to walk a piece, and among stray keys.
constexpr double holdingRate = 0.3;
constexpr int longestPause = 40;
constexpr int longestStrayHold = 12;
// A held LEFT or RIGHT that has not moved the piece for this long is blocked.
constexpr int stuckLimit = 8;

}  // namespace

Player::Player(uint64_t seed) : random(seed) {
    newGame();
}

void Player::newGame() {
    care = leastCare + careSpread * random.below(1001) / 1000.0;
    strayRate = random.below(strayKeysPerThousandFrames) / 1000.0;
    hadPiece = false;
    pausedFrames = 0;
}

void Player::play(const Field& field, VirtualKeyboard& keyboard) {
    strayKeys(keyboard);
    if (pauseNowAndThen(field, keyboard)) {
        return;
    }
    const Quad* piece = field.currentQuad.get();
    if (piece == nullptr) {
        letGoOfPlanKeys(keyboard);
    } else {
        if (!hadPiece) {
            planPiece(field);
        }
        followPlan(*piece, keyboard);
    }
    hadPiece = piece != nullptr;
}

// Pauses for a while now and then. True while the game stands still.
bool Player::pauseNowAndThen(const Field& field, VirtualKeyboard& keyboard) {
    if (field.paused) {
        if (pausedFrames > 0) {
            --pausedFrames;
        } else {
            tapIfUp(keyFor(actionPause), keyboard);
        }
        return true;
    }
    if (!random.chance(pauseRate)) {
        return false;
    }
    tapIfUp(keyFor(actionPause), keyboard);
    pausedFrames = random.below(longestPause + 1);
    return true;
}

void Player::planPiece(const Field& field) {
    plan.target = random.chance(care) ? bestPlacement(field) : anyPlacement(random);
    plan.holdToMove = random.chance(holdingRate);
    const int style = random.below(dropStyles);
    plan.drop = style < hardDrops               ? Drop::hard
                : style < hardDrops + softDrops ? Drop::soft
                                                : Drop::gravity;
    plan.lastColumn = field.currentQuad->block(0).col();
    plan.stuckFrames = 0;
    plan.dropped = false;
}

// One turn a frame, moving in the same frame; down once over the column.
void Player::followPlan(const Quad& piece, VirtualKeyboard& keyboard) {
    if (plan.target.turns > 0) {
        turn(keyboard);
    }
    const int column = piece.block(0).col();
    plan.stuckFrames = column == plan.lastColumn ? plan.stuckFrames + 1 : 0;
    plan.lastColumn = column;
    if (plan.stuckFrames > stuckLimit) {
        plan.target.pivotColumn = column;  // blocked on the way: drop it here
    }
    const int columns = plan.target.pivotColumn - column;
    if (columns != 0) {
        move(columns, keyboard);
    } else {
        drop(keyboard);
    }
}

// Three turns clockwise are one counter-clockwise.
void Player::turn(VirtualKeyboard& keyboard) {
    if (plan.target.turns == 3) {
        tapIfUp(keyFor(actionA), keyboard);
        plan.target.turns = 0;
    } else {
        tapIfUp(keyFor(actionB), keyboard);
        --plan.target.turns;
    }
}

// Far off, a held key walks the piece with the game's own repeat; the last
// column is tapped, since the game sees a release only a frame later.
void Player::move(int columns, VirtualKeyboard& keyboard) {
    const SDLKey towards = keyFor(columns < 0 ? actionLeft : actionRight);
    if (plan.holdToMove && std::abs(columns) > 1) {
        holdForPlan(towards, keyboard);
        return;
    }
    letGoOfPlanKeys(keyboard);
    tapIfUp(towards, keyboard);
}

// A soft drop holds DOWN until the piece has landed.
void Player::drop(VirtualKeyboard& keyboard) {
    if (plan.drop == Drop::soft) {
        holdForPlan(keyFor(actionDown), keyboard);
        return;
    }
    letGoOfPlanKeys(keyboard);
    if (plan.drop == Drop::hard && !plan.dropped) {
        tapIfUp(keyFor(actionUp), keyboard);
        plan.dropped = true;
    }
}

void Player::holdForPlan(SDLKey held, VirtualKeyboard& keyboard) {
    if (keyboard.isDown(held)) {
        return;  // held already, by the plan or by a stray hand
    }
    letGoOfPlanKeys(keyboard);
    keyboard.press(held);
    planHeld.push_back(held);
}

void Player::letGoOfPlanKeys(VirtualKeyboard& keyboard) {
    for (SDLKey held : planHeld) {
        if (keyboard.isDown(held)) {
            keyboard.release(held);
        }
    }
    planHeld.clear();
}

// Keys hit or held for no reason: extra turns and moves, early drops, keys
// pressed while the game is paused, and now and then both directions held at
// once.
void Player::strayKeys(VirtualKeyboard& keyboard) {
    for (auto held = strayHolds.begin(); held != strayHolds.end();) {
        if (--held->second > 0) {
            ++held;
            continue;
        }
        if (keyboard.isDown(held->first)) {
            keyboard.release(held->first);
        }
        held = strayHolds.erase(held);
    }
    if (random.chance(strayRate / 10)) {
        for (int action : {actionLeft, actionRight}) {
            if (!keyboard.isDown(keyFor(action))) {
                keyboard.press(keyFor(action));
                strayHolds[keyFor(action)] = random.between(1, longestStrayHold);
            }
        }
    }
    if (!random.chance(strayRate)) {
        return;
    }
    static constexpr int strayActions[] = {actionLeft, actionRight, actionUp,
                                           actionDown, actionA,     actionB};
    const SDLKey stray = keyFor(strayActions[random.below(6)]);
    if (keyboard.isDown(stray)) {
        return;
    }
    if (random.chance(holdingRate)) {
        keyboard.press(stray);
        strayHolds[stray] = random.between(1, longestStrayHold);
    } else {
        keyboard.tap(stray);
    }
}

// A key that is down cannot be pressed again until it comes up.
void Player::tapIfUp(SDLKey tapped, VirtualKeyboard& keyboard) {
    if (!keyboard.isDown(tapped)) {
        keyboard.tap(tapped);
    }
}
