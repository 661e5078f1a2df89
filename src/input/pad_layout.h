// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

// The pad's layout, the same on the desktop and on the page. Buttons are
// numbered as Linux numbers an Xbox-style pad's, which SDL's joystick events
// carry on the desktop; the page hands its pads over in the same numbering.
// The two lower face buttons and the shoulders turn, Start pauses, and the
// D-pad (a hat) and the left stick (axes 0 and 1) move, soft-drop (down) and
// hard-drop (up).
constexpr int padButtonSouth = 0;          // turns counter-clockwise
constexpr int padButtonEast = 1;           // turns clockwise
constexpr int padButtonLeftShoulder = 4;   // turns counter-clockwise
constexpr int padButtonRightShoulder = 5;  // turns clockwise
constexpr int padButtonStart = 7;          // pauses
constexpr int padButtonCount = 32;         // buttons beyond these are not looked at

constexpr int padStickAcross = 0;  // axis: negative left, positive right
constexpr int padStickAlong = 1;   // axis: negative up, positive down
// A stick pushed less than this far from rest (of 32767) presses nothing, so
// that a worn stick resting off centre never drifts a piece.
constexpr int padStickDeadZone = 16000;

// Which of the seven actions one pad holds, from what its buttons, hat and
// stick report. An action stays held while any of them holds it. Plain data,
// game thread only.
class PadHold {
  public:
    void button(int index, bool down);
    // SDL's hat position bits (SDL_HAT_UP, SDL_HAT_RIGHT, ...).
    void hat(uint8_t position);
    void axis(int index, int16_t value);
    // The pad went away: nothing it held is held any longer.
    void releaseAll();
    bool holds(int action) const;

  private:
    uint32_t buttons = 0;
    uint8_t hatPosition = 0;
    int8_t stickAcross = 0;  // -1 left, 0 at rest, 1 right
    int8_t stickAlong = 0;   // -1 up, 0 at rest, 1 down
};
