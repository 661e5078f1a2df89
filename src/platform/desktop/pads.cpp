// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pads.h"

#include <dirent.h>

#include <cstring>

namespace {

constexpr Uint32 lookAgainMilliseconds = 1000;

SDL_Joystick* pad = nullptr;
bool lookedOnce = false;
Uint32 lastLook = 0;
int inputNodesWhenOpened = 0;

// SDL 1.2 tells of no pad going away. Linux takes its nodes away with it:
// one fewer joystick or event node than when the pad was opened.
int inputNodes() {
    DIR* folder = opendir("/dev/input");
    if (folder == nullptr) {
        return 0;
    }
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        if (std::strncmp(entry->d_name, "js", 2) == 0 ||
            std::strncmp(entry->d_name, "event", 5) == 0) {
            ++count;
        }
    }
    closedir(folder);
    return count;
}

// SDL 1.2 lists the pads only when its joystick part starts, so it is
// started afresh at every look.
void openFirstPad() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0 || SDL_NumJoysticks() == 0) {
        return;
    }
    pad = SDL_JoystickOpen(0);
    if (pad != nullptr) {
        SDL_JoystickEventState(SDL_ENABLE);
        inputNodesWhenOpened = inputNodes();
    }
}

bool lookedWithinASecond() {
    const Uint32 now = SDL_GetTicks();
    if (lookedOnce && now - lastLook < lookAgainMilliseconds) {
        return true;
    }
    lookedOnce = true;
    lastLook = now;
    return false;
}

}  // namespace

bool lookForPads() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || lookedWithinASecond()) {
        return false;
    }
    if (pad == nullptr) {
        openFirstPad();
        return false;
    }
    if (inputNodes() >= inputNodesWhenOpened) {
        return false;
    }
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return true;
}

bool pollPadEvent(SDL_Event&) {
    return false;
}
