// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// Results of runGame.
constexpr int gameQuit = 0;         // the player pressed Escape or closed the window
constexpr int gameStartFailed = 1;  // SDL, the video mode or a screen panel could not be made
constexpr int gameLost = 2;         // the Field and Score are reset; play again

// One game: seeds the draws, starts the audio, brings up SDL and the 640 × 640
// window, then runs 41 ms frames until the player quits or the game is lost.
// A replay that runs out ends it as well, with gameQuit but without a word.
int runGame();

// How the last game runGame played ended: lost, quit by its player (Escape,
// the window's close button, or a replay's viewer), or neither, where it
// could not start or a replay ran out in the middle of it.
enum class GameEnding { lost, quit, unfinished };
GameEnding lastGameEnding();

// The start of every game, before its first frame: seeds the draws from the
// outside world, starts the audio, starts SDL and opens the window, or keeps
// the one a lost game played in. Prints "SDL initialized fine."; on a
// failure prints why and returns null.
SDL_Surface* startGame();

// The 41 ms slots of the frame loop, read on the outside world's clock. The
// first slot starts when the pacer is made, right after startGame.
class FramePacer {
  public:
    FramePacer();
    // Sleeps out what is left of the slot, then starts the next one. A frame
    // that overran does not sleep, and there is no catching up afterwards.
    void sleepOutSlot();

  private:
    uint32_t deadline;
};
