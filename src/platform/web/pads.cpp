// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pads.h"

#include <cstdint>
#include <cstring>
#include <deque>

// The first of the page's pads with the browser's standard layout: its
// pressed buttons as bits, by the standard numbering, and its left stick
// from -32768 to 32767. 0 while there is none (browsers show a pad to the
// page only from its first button press). page_library.js.
extern "C" int chromawellReadPad(uint32_t* buttons, int16_t* stick);

namespace {

struct PadReading {
    uint32_t buttons = 0;
    int16_t stick[2] = {0, 0};
};

// The standard layout's buttons in the desktop's numbering of the same
// buttons; -1 for the triggers, which the desktop reads as axes, and the
// D-pad, which it reads as a hat.
constexpr int desktopButton[] = {0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 9, 10, -1, -1, -1, -1, 8};
constexpr int standardUp = 12;
constexpr int standardDown = 13;
constexpr int standardLeft = 14;
constexpr int standardRight = 15;

bool padThere = false;
PadReading last;
std::deque<SDL_Event> waiting;

bool pressed(uint32_t buttons, int index) {
    return (buttons & (1u << index)) != 0;
}

Uint8 hatOf(uint32_t buttons) {
    return (pressed(buttons, standardUp) ? SDL_HAT_UP : 0) |
           (pressed(buttons, standardDown) ? SDL_HAT_DOWN : 0) |
           (pressed(buttons, standardLeft) ? SDL_HAT_LEFT : 0) |
           (pressed(buttons, standardRight) ? SDL_HAT_RIGHT : 0);
}

SDL_Event padEvent(Uint32 type) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

void queueChanges(const PadReading& now) {
    int index = 0;
    for (const int button : desktopButton) {
        if (button >= 0 && pressed(now.buttons, index) != pressed(last.buttons, index)) {
            SDL_Event event =
                padEvent(pressed(now.buttons, index) ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
            event.jbutton.button = static_cast<Uint8>(button);
            waiting.push_back(event);
        }
        ++index;
    }
    if (hatOf(now.buttons) != hatOf(last.buttons)) {
        SDL_Event event = padEvent(SDL_JOYHATMOTION);
        event.jhat.value = hatOf(now.buttons);
        waiting.push_back(event);
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (now.stick[axis] != last.stick[axis]) {
            SDL_Event event = padEvent(SDL_JOYAXISMOTION);
            event.jaxis.axis = static_cast<Uint8>(axis);
            event.jaxis.value = now.stick[axis];
            waiting.push_back(event);
        }
    }
}

}  // namespace

bool lookForPads() {
    PadReading now;
    if (chromawellReadPad(&now.buttons, now.stick) == 0) {
        const bool gone = padThere;
        padThere = false;
        last = PadReading();
        waiting.clear();
        return gone;
    }
    padThere = true;
    queueChanges(now);
    last = now;
    return false;
}

bool pollPadEvent(SDL_Event& event) {
    if (waiting.empty()) {
        return false;
    }
    event = waiting.front();
    waiting.pop_front();
    return true;
}
