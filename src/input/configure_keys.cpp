// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/configure_keys.h"

#include <SDL.h>

#include <cstdio>

#include "input/key_bindings.h"
#include "platform/outside.h"
#include "platform/waiting.h"
#include "render/window_title.h"

namespace {

enum class Prompt { waiting, bound, abandoned };

// Empties the event queue. Every key press binds the action, so the last one
// of a batch wins; a close request abandons the whole re-binding at once.
Prompt drainEvents(int action, Prompt state) {
    SDL_Event event;
    while (outside().pollEvent(event)) {
        if (event.type == SDL_KEYDOWN) {
            keyMap[actionNames[action]] = event.key.keysym.sym;
            state = Prompt::bound;
        } else if (event.type == SDL_QUIT) {
            return Prompt::abandoned;
        }
    }
    return state;
}

}  // namespace

void configureKeys() {
    for (int action = 0; action < actionCount; ++action) {
        std::fprintf(stderr, "Enter key for %s: \n", actionNames[action].c_str());
        showRebindingInTitle(actionNames[action], action + 1, actionCount);
        Prompt state = Prompt::waiting;
        while (state == Prompt::waiting) {
            // A replay that ends here leaves the keys half bound and saves nothing.
            if (outside().standing() != Standing::playing) {
                return;
            }
            state = drainEvents(action, state);
            if (state == Prompt::waiting) {
                letThePlatformRun();
            }
        }
        if (state == Prompt::abandoned) {
            std::fputs("Never mind!", stdout);
            std::fflush(stdout);
            return;
        }
    }
    saveKeyConfig();
}
