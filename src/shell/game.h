#pragma once

// Results of runGame.
constexpr int gameQuit = 0;         // the player pressed Escape or closed the window
constexpr int gameStartFailed = 1;  // SDL, the video mode or a screen panel could not be made
constexpr int gameLost = 2;         // the Field and Score are reset; play again

// One game: seeds rand(), starts the audio, brings up SDL and the 640 × 640
// window, then runs 41 ms frames until the player quits or the game is lost.
int runGame();
