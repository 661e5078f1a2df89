#include "shell/game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "audio/stream.h"
#include "shell/frame.h"

namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 640;
constexpr int windowDepth = 16;
constexpr Uint32 frameMilliseconds = 41;
const char* const gameName = "chromawell";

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
    SDL_WM_SetCaption(gameName, gameName);
    // A new game plays on in the window of the lost one. Setting the mode
    // again changes nothing on the classic SDL, but the SDL 2 compatibility
    // layer shows the window black for a moment when it does, between the
    // last frame of one game and the first of the next.
    if (SDL_Surface* open = SDL_GetVideoSurface()) {
        return open;
    }
    SDL_Surface* screen =
        SDL_SetVideoMode(windowWidth, windowHeight, windowDepth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        std::printf("Unable to set video: %s\n", SDL_GetError());
    }
    return screen;
}

// Sleeps out what is left of the slot. A frame that overran does not sleep,
// and there is no catching up afterwards.
void sleepOutSlot(Uint32 deadline) {
    const Sint32 wait = static_cast<Sint32>(deadline - SDL_GetTicks());
    if (wait > 0) {
        SDL_Delay(static_cast<Uint32>(wait));
    }
}

}  // namespace

int runGame() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    initAudio();
    SDL_Surface* screen = openWindow();
    if (screen == nullptr) {
        return gameStartFailed;
    }
    Uint32 deadline = SDL_GetTicks() + frameMilliseconds;
    std::printf("Entering main loop.\n");
    for (;;) {
        const int frame = runFrame(screen, SDL_GetKeyState(nullptr));
        if (frame == frameLost) {
            return gameLost;
        }
        if (frame == frameFailed) {
            return gameStartFailed;
        }
        sleepOutSlot(deadline);
        deadline = SDL_GetTicks() + frameMilliseconds;
        if (frame == frameQuit) {
            break;
        }
    }
    std::printf("Exited cleanly\n");
    return gameQuit;
}
