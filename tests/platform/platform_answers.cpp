// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a build's platform floor answers where recordings depend on
// it: the draws from the seeds a game meets, and the recorded code of every
// key the game or a player may use. Built for the desktop and for the
// browser, the two must print the same lines, or a recording made in one
// would play another game in the other.

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "platform/random_draws.h"
#include "platform/recorded_keys.h"

namespace {

struct NamedKey {
    const char* name;
    uint32_t key;
};

// By the desktop's names, which the browser's SDL knows too. Print Screen,
// Pause, Menu, Compose, Break and the Euro key are left out: the browser's
// SDL names keys it never sends by them.
const NamedKey namedKeys[] = {
    {"BACKSPACE", SDLK_BACKSPACE},
    {"TAB", SDLK_TAB},
    {"RETURN", SDLK_RETURN},
    {"ESCAPE", SDLK_ESCAPE},
    {"SPACE", SDLK_SPACE},
    {"0", SDLK_0},
    {"9", SDLK_9},
    {"a", SDLK_a},
    {"m", SDLK_m},
    {"z", SDLK_z},
    {"DELETE", SDLK_DELETE},
    {"KP0", SDLK_KP0},
    {"KP5", SDLK_KP5},
    {"KP9", SDLK_KP9},
    {"KP_PERIOD", SDLK_KP_PERIOD},
    {"KP_DIVIDE", SDLK_KP_DIVIDE},
    {"KP_MULTIPLY", SDLK_KP_MULTIPLY},
    {"KP_MINUS", SDLK_KP_MINUS},
    {"KP_PLUS", SDLK_KP_PLUS},
    {"KP_ENTER", SDLK_KP_ENTER},
    {"KP_EQUALS", SDLK_KP_EQUALS},
    {"UP", SDLK_UP},
    {"DOWN", SDLK_DOWN},
    {"RIGHT", SDLK_RIGHT},
    {"LEFT", SDLK_LEFT},
    {"INSERT", SDLK_INSERT},
    {"HOME", SDLK_HOME},
    {"END", SDLK_END},
    {"PAGEUP", SDLK_PAGEUP},
    {"PAGEDOWN", SDLK_PAGEDOWN},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
    {"F15", SDLK_F15},
    {"NUMLOCK", SDLK_NUMLOCK},
    {"CAPSLOCK", SDLK_CAPSLOCK},
    {"SCROLLOCK", SDLK_SCROLLOCK},
    {"RSHIFT", SDLK_RSHIFT},
    {"LSHIFT", SDLK_LSHIFT},
    {"RCTRL", SDLK_RCTRL},
    {"LCTRL", SDLK_LCTRL},
    {"RALT", SDLK_RALT},
    {"LALT", SDLK_LALT},
    {"LSUPER", SDLK_LSUPER},
    {"RSUPER", SDLK_RSUPER},
    {"MODE", SDLK_MODE},
    {"HELP", SDLK_HELP},
    {"SYSREQ", SDLK_SYSREQ},
    {"POWER", SDLK_POWER},
    {"UNDO", SDLK_UNDO},
};

void printDraws() {
    const uint32_t seeds[] = {0, 1, 2024, 0x80000000, 0xffffffff, 1797400000};
    for (const uint32_t seed : seeds) {
        seedRand(seed);
        uint32_t hash = 2166136261u;
        for (int draw = 0; draw < 1000000; ++draw) {
            hash = (hash ^ static_cast<uint32_t>(drawRand())) * 16777619u;
        }
        std::printf("seed %u: a million draws hashed to %08x\n", seed, hash);
    }
}

void printKeys() {
    for (const NamedKey& named : namedKeys) {
        const uint32_t code = recordedKeyCode(named.key);
        std::printf(
            "%s is recorded as %u and read back as %s\n", named.name, code,
            static_cast<uint32_t>(keyOfRecordedCode(code)) == named.key ? "itself" : "another key");
    }
    for (uint32_t code = 0; code < recordedKeyCodeEnd; ++code) {
        if (recordedKeyCode(static_cast<uint32_t>(keyOfRecordedCode(code))) != code) {
            std::printf("recorded code %u does not come back from its key\n", code);
        }
    }
    for (uint32_t key = 1; key < SDLK_LAST; ++key) {
        const uint32_t code = recordedKeyCode(key);
        if (code != 0 && static_cast<uint32_t>(keyOfRecordedCode(code)) != key) {
            std::printf("a key is recorded as %u, which reads back as another\n", code);
        }
    }
}

}  // namespace

int main(int, char**) {
    printDraws();
    printKeys();
    return 0;
}
