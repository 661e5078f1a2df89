// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "field/field.h"
#include "soak/driver_random.h"
#include "soak/placement.h"
#include "soak/virtual_keyboard.h"

// The soak's player. For every new piece it picks a place (mostly where a
// careful stacker would, sometimes anywhere), a way there (tapped or held
// keys) and a way down (hard drop, held soft drop or plain gravity); around
// that it pauses now and then and hits stray keys. It touches only the seven
// bound keys, never Enter or Escape, and every choice comes from its own dice.
class Player {
  public:
    explicit Player(uint64_t seed);

    // Before each frame, with the Field as the last frame left it: presses
    // and releases this frame's keys.
    void play(const Field& field, VirtualKeyboard& keyboard);
    // After a lost game: a fresh temperament for the next one.
    void newGame();

  private:
    enum class Drop { hard, soft, gravity };
    struct Plan {
        Placement target;
        bool holdToMove;
        Drop drop;
        int lastColumn;
        int stuckFrames;
        bool dropped;
    };

    void planPiece(const Field& field);
    void followPlan(const Quad& piece, VirtualKeyboard& keyboard);
    void turn(VirtualKeyboard& keyboard);
    void move(int columns, VirtualKeyboard& keyboard);
    void drop(VirtualKeyboard& keyboard);
    void holdForPlan(SDLKey key, VirtualKeyboard& keyboard);
    void letGoOfPlanKeys(VirtualKeyboard& keyboard);
    bool pauseNowAndThen(const Field& field, VirtualKeyboard& keyboard);
    void strayKeys(VirtualKeyboard& keyboard);
    void tapIfUp(SDLKey key, VirtualKeyboard& keyboard);

    DriverRandom random;
    double care = 1;       // chance that a piece goes where a careful stacker puts it
    double strayRate = 0;  // chance per frame of a key hit for no reason
    bool hadPiece = false;
    int pausedFrames = 0;
    Plan plan{};
    std::vector<SDLKey> planHeld;
    std::map<SDLKey, int> strayHolds;  // frames left
};
