// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/pad_layout.h"

#include "input/key_bindings.h"

namespace {

// Turns button, hat and stick reports into a yes or no per action. The setters keep just the
// latest state of each input, and PadHold::holds works its answer out from that state on every
// call. A stick value of exactly 16000 or -16000 already counts as pushed.
bool inDeadZone(int16_t value) {
    return value > -padStickDeadZone && value < padStickDeadZone;
}

int8_t stickDirection(int16_t value) {
    if (inDeadZone(value)) {
        return 0;
    }
    return value < 0 ? -1 : 1;
}

bool buttonDown(uint32_t buttons, int index) {
    return (buttons & (1u << index)) != 0;
}

}  // namespace

void PadHold::button(int index, bool down) {
    if (index < 0 || index >= padButtonCount) {
        return;
    }
    // Unsigned, since index may be 31 and the shift must reach the top bit.
    const uint32_t bit = 1u << index;
    buttons = down ? (buttons | bit) : (buttons & ~bit);
}

// A report carries every direction at once, so it replaces the old one: going from up-left to left
// drops UP.
void PadHold::hat(uint8_t position) {
    hatPosition = position;
}

void PadHold::axis(int index, int16_t value) {
    if (index == padStickAcross) {
        stickAcross = stickDirection(value);
    } else if (index == padStickAlong) {
        stickAlong = stickDirection(value);
    }
}

void PadHold::releaseAll() {
    *this = PadHold();
}

// Opposite directions do not cancel: hat left with stick right holds LEFT and RIGHT both.
bool PadHold::holds(int action) const {
    switch (action) {
        case actionLeft:
            return (hatPosition & SDL_HAT_LEFT) != 0 || stickAcross < 0;
        case actionRight:
            return (hatPosition & SDL_HAT_RIGHT) != 0 || stickAcross > 0;
        case actionUp:
            return (hatPosition & SDL_HAT_UP) != 0 || stickAlong < 0;
        case actionDown:
            return (hatPosition & SDL_HAT_DOWN) != 0 || stickAlong > 0;
        case actionA:
            return buttonDown(buttons, padButtonSouth) ||
                   buttonDown(buttons, padButtonLeftShoulder);
        case actionB:
            return buttonDown(buttons, padButtonEast) ||
                   buttonDown(buttons, padButtonRightShoulder);
        case actionPause:
            return buttonDown(buttons, padButtonStart);
        default:
            return false;
    }
}
