#pragma once

#include "shell/command_line.h"

// Exit status of a replay whose recording cannot be read, is damaged, or
// does not replay as recorded.
constexpr int replayFailed = 3;

// Plays one game after another, as the command line asked: live, recorded
// into a file, or replayed from one, until the player quits, start-up fails
// or the replay ends. Returns the exit status. Called once, by main.
int playSession(const PlayOptions& options);

// One game after another on the outside world set now, until the player
// quits, start-up fails, or a replay runs out. Returns gameQuit or
// gameStartFailed.
int playGames();
