// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's SDL gives a key with a character its character's code, as
// classic SDL does, but numbers the others (arrows, function keys,
// modifiers, the keypad) 1024 and up, and a few punctuation keys by the
// page's own codes. The game, its key file and its recordings number keys
// as classic SDL does, on the page as on the desktop, so that a recording
// made on one replays on the other: here every code is carried over.

#include "platform/keyboard.h"

#include <array>

namespace {

constexpr int browserOnly = 1 << 10;  // the browser's own codes: this plus a scan code

struct KeyPair {
    int browser;
    SDLKey game;
};

// The keys the two number differently.
constexpr KeyPair renumbered[] = {
    {browserOnly | 58, SDLK_F1},
    {browserOnly | 59, SDLK_F2},
    {browserOnly | 60, SDLK_F3},
    {browserOnly | 61, SDLK_F4},
    {browserOnly | 62, SDLK_F5},
    {browserOnly | 63, SDLK_F6},
    {browserOnly | 64, SDLK_F7},
    {browserOnly | 65, SDLK_F8},
    {browserOnly | 66, SDLK_F9},
    {browserOnly | 67, SDLK_F10},
    {browserOnly | 68, SDLK_F11},
    {browserOnly | 69, SDLK_F12},
    {browserOnly | 104, SDLK_F13},
    {browserOnly | 105, SDLK_F14},
    {browserOnly | 106, SDLK_F15},
    {browserOnly | 79, SDLK_RIGHT},
    {browserOnly | 80, SDLK_LEFT},
    {browserOnly | 81, SDLK_DOWN},
    {browserOnly | 82, SDLK_UP},
    {browserOnly | 73, SDLK_INSERT},
    {browserOnly | 74, SDLK_HOME},
    {browserOnly | 75, SDLK_PAGEUP},
    {browserOnly | 77, SDLK_END},
    {browserOnly | 78, SDLK_PAGEDOWN},
    {browserOnly | 57, SDLK_CAPSLOCK},
    {browserOnly | 83, SDLK_NUMLOCK},
    {browserOnly | 225, SDLK_LSHIFT},
    {browserOnly | 229, SDLK_RSHIFT},
    {browserOnly | 224, SDLK_LCTRL},
    {browserOnly | 228, SDLK_RCTRL},
    {browserOnly | 226, SDLK_LALT},
    {browserOnly | 230, SDLK_RALT},
    {browserOnly | 227, SDLK_LSUPER},
    {browserOnly | 231, SDLK_RSUPER},
    {browserOnly | 101, SDLK_MENU},
    {browserOnly | 98, SDLK_KP0},
    {browserOnly | 89, SDLK_KP1},
    {browserOnly | 90, SDLK_KP2},
    {browserOnly | 91, SDLK_KP3},
    {browserOnly | 92, SDLK_KP4},
    {browserOnly | 93, SDLK_KP5},
    {browserOnly | 94, SDLK_KP6},
    {browserOnly | 95, SDLK_KP7},
    {browserOnly | 96, SDLK_KP8},
    {browserOnly | 97, SDLK_KP9},
    {browserOnly | 99, SDLK_KP_PERIOD},
    {browserOnly | 84, SDLK_KP_DIVIDE},
    {browserOnly | 85, SDLK_KP_MULTIPLY},
    {browserOnly | 86, SDLK_KP_MINUS},
    {browserOnly | 87, SDLK_KP_PLUS},
    {186, SDLK_SEMICOLON},  // Firefox gives 59 and 61, as the game numbers them
    {187, SDLK_EQUALS},
    {173, SDLK_MINUS},  // Firefox's
    {189, SDLK_MINUS},  // the others', and where the held key is read
};

// A browser code that classic SDL has no key for is no key: SDLK_UNKNOWN.
SDLKey gameCodeOf(int browser) {
    for (const KeyPair& pair : renumbered) {
        if (pair.browser == browser) {
            return pair.game;
        }
    }
    return browser >= 0 && browser < SDLK_LAST ? static_cast<SDLKey>(browser) : SDLK_UNKNOWN;
}

// Where the browser keeps the state of each of the game's codes.
const std::array<int, SDLK_LAST>& browserCodes() {
    static const std::array<int, SDLK_LAST> codes = [] {
        std::array<int, SDLK_LAST> table{};
        for (int game = 0; game < SDLK_LAST; ++game) {
            table[game] = game;
        }
        for (const KeyPair& pair : renumbered) {
            table[pair.game] = pair.browser;
        }
        return table;
    }();
    return codes;
}

}  // namespace

// The browser keeps the held keys by its own codes, under SDL's newer name.
const Uint8* heldKeys() {
    static std::array<Uint8, SDLK_LAST> held;
    const Uint8* browser = SDL_GetKeyboardState(nullptr);
    const std::array<int, SDLK_LAST>& codes = browserCodes();
    for (int game = 0; game < SDLK_LAST; ++game) {
        held[game] = browser[codes[game]];
    }
    return held.data();
}

void useGameKeyCodes(SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        event.key.keysym.sym = gameCodeOf(event.key.keysym.sym);
    }
}
