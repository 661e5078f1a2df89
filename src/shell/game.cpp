// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/stream.h"
#include "platform/lost_display.h"
#include "platform/outside.h"
#include "platform/random_draws.h"
#include "render/game_window.h"
#include "render/window_title.h"
#include "shell/frame.h"
#include "shell/session.h"

namespace {

GameEnding lastEnding = GameEnding::unfinished;

// Finding no display, the SDL 2 compatibility layer falls back on drawing
// off screen, and the game would play on where no one can see it. Unless the
// player asked for that driver, it is no display at all, as the classic SDL
// reports it.
bool startedWithoutDisplay() {
    char driver[32];
    return std::getenv("SDL_VIDEODRIVER") == nullptr &&
           SDL_VideoDriverName(driver, sizeof driver) != nullptr &&
           std::strcmp(driver, "offscreen") == 0;
}

SDL_Surface* openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Unable to init SDL: %s\n", SDL_GetError());
        return nullptr;
    }
    if (startedWithoutDisplay()) {
        SDL_Quit();
        std::printf("Unable to init SDL: No available video device\n");
        return nullptr;
    }
    std::printf("SDL initialized fine.\n");
    std::atexit(SDL_Quit);
    showPlayInTitle(0, false, isMuted());
    // A new game plays on in the window of the lost one: setting the mode
    // again changes nothing on the classic SDL, but the SDL 2 compatibility
    // layer shows the window black for a moment when it does, between the
    // last frame of one game and the first of the next.
    SDL_Surface* screen = openGameWindow();
    // Once SDL's video and window are up, so that no watch of SDL's comes after.
    whenDisplayIsLost(stopSoundAndKeepRecording);
    return screen;
}

}  // namespace

FramePacer::FramePacer() : deadline(outside().ticks() + frameMilliseconds) {}

void FramePacer::sleepOutSlot() {
    const Sint32 wait = static_cast<Sint32>(deadline - outside().ticks());
    if (wait > 0) {
        outside().delay(static_cast<uint32_t>(wait));
    }
    deadline = outside().ticks() + frameMilliseconds;
}

GameEnding lastGameEnding() {
    return lastEnding;
}

SDL_Surface* startGame() {
    seedRand(outside().seed());
    initAudio();
    return openWindow();
}

int runGame() {
    lastEnding = GameEnding::unfinished;
    if (startGame() == nullptr) {
        return gameStartFailed;
    }
    FramePacer pacer;
    std::printf("Entering main loop.\n");
    for (;;) {
        if (outside().standing() == Standing::exhausted) {
            return gameQuit;
        }
        const int frame = runFrame(gameFrame(), outside().keyState());
        // A replay's viewer may end it even in the frame that lost a game.
        if (frame == frameLost && outside().standing() != Standing::quitAsked) {
            lastEnding = GameEnding::lost;
            return gameLost;
        }
        if (frame == frameFailed) {
            return gameStartFailed;
        }
        pacer.sleepOutSlot();
        if (frame == frameQuit || outside().standing() == Standing::quitAsked) {
            break;
        }
        if (!applyWindowRequests()) {
            return gameStartFailed;
        }
    }
    std::printf("Exited cleanly\n");
    lastEnding = GameEnding::quit;
    return gameQuit;
}
