// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/frame.h"

#include "audio/music.h"
#include "audio/stream.h"
#include "field/field.h"
#include "input/configure_keys.h"
#include "input/key_bindings.h"
#include "pieces/color_marks.h"
#include "platform/outside.h"
#include "render/game_window.h"
#include "render/screen.h"
#include "render/window_title.h"
#include "score/score.h"

namespace {

int32_t lostGamePoints = 0;
bool framesSeen = true;

// A press of one of the game's extra keys, which give way to any binding: a
// key bound to an action does that action and nothing else.
bool isFreeKey(const SDL_Event& event, SDLKey key) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key && !boundToAnAction(key);
}

// Hands every pending event to the Field, then acts on the shell's own keys.
// Returns true when the player asked to quit; the frame still finishes.
bool pumpEvents() {
    bool quit = false;
    SDL_Event event;
    while (outside().pollEvent(event)) {
        getField(false)->handleEvent(event);
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
            quit = true;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) {
            configureKeys();
        } else if (isFreeKey(event, SDLK_F11)) {
            askForFullscreenToggle();
        } else if (isFreeKey(event, SDLK_F2)) {
            setColorMarks(!colorMarksShown());
        } else if (isFreeKey(event, SDLK_m)) {
            setMuted(!isMuted());
        }
        if (event.type == SDL_QUIT) {
            quit = true;
        }
    }
    return quit;
}

}  // namespace

int32_t pointsOfLostGame() {
    return lostGamePoints;
}

void setFramesSeen(bool seen) {
    framesSeen = seen;
}

int runFrame(SDL_Surface* screen, const Uint8* keyState) {
    getField(false)->handleKeys(keyState);
    const bool quit = pumpEvents();
    getField(false)->step();
    getField(false)->resolve();
    if (getField(false)->isGameOver()) {
        // The next game starts at once; a quit asked for in this frame is dropped.
        lostGamePoints = getScore(false)->total();
        getField(true);
        getScore(true);
        outside().frameDone();
        return frameLost;
    }
    if (!framesSeen) {
        passUnseenFrame(screen);
    } else if (!drawScreen(screen)) {
        return frameFailed;
    }
    updateMusic(static_cast<uint32_t>(getScore(false)->total()));
    if (framesSeen) {
        showPlayInTitle(getScore(false)->total(), getField(false)->paused, isMuted());
    }
    outside().frameDone();
    return quit ? frameQuit : frameGoesOn;
}
