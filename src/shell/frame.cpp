#include "shell/frame.h"

#include "audio/music.h"
#include "field/field.h"
#include "input/configure_keys.h"
#include "input/key_bindings.h"
#include "render/game_window.h"
#include "render/screen.h"
#include "render/window_title.h"
#include "replay/outside.h"
#include "score/score.h"

namespace {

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
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   !boundToAnAction(SDLK_F11)) {
            askForFullscreenToggle();
        }
        if (event.type == SDL_QUIT) {
            quit = true;
        }
    }
    return quit;
}

}  // namespace

int runFrame(SDL_Surface* screen, const Uint8* keyState) {
    getField(false)->handleKeys(keyState);
    const bool quit = pumpEvents();
    getField(false)->step();
    getField(false)->resolve();
    if (getField(false)->isGameOver()) {
        // The next game starts at once; a quit asked for in this frame is dropped.
        getField(true);
        getScore(true);
        outside().frameDone();
        return frameLost;
    }
    if (!drawScreen(screen)) {
        return frameFailed;
    }
    updateMusic(static_cast<uint32_t>(getScore(false)->total()));
    showPlayInTitle(getScore(false)->total(), getField(false)->paused);
    outside().frameDone();
    return quit ? frameQuit : frameGoesOn;
}
