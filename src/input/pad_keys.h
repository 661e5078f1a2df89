// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <deque>
#include <vector>

#include "input/key_bindings.h"
#include "input/pad_layout.h"

// A pad playing as the keyboard does: what it holds is pressed as the keys
// bound to those actions (keyFor at the moment of the press), as key press
// and release events and as held keys, so that the Field, the recorder and
// replays see only keys. Game thread only.
class PadKeys {
  public:
    // Takes one of SDL's joystick events (button, hat, axis), queueing the
    // key presses and releases it makes; false, and nothing done, for any
    // other event.
    bool take(const SDL_Event& event);
    // The pad went away: every key it held is released.
    void unplugged();
    // The next key press or release the pad made; false when none waits.
    bool nextKey(SDL_Event& event);
    // The held keys of the keyboard and of the pad together: a key stays
    // held until both let go. The keyboard's own array while the pad holds
    // nothing; otherwise an array of this object's, valid until the next call.
    const Uint8* withKeyboard(const Uint8* keyboard, uint32_t tableSize);

  private:
    void pressChanges();

    PadHold hold;
    // The key each held action pressed, noKey while the action is not held.
    static constexpr int noKey = -1;
    std::array<int, actionCount> pressedKeys = {noKey, noKey, noKey, noKey, noKey, noKey, noKey};
    int keysHeld = 0;
    std::deque<SDL_Event> pending;
    std::vector<Uint8> merged;
};
