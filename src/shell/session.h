// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "input/key_bindings.h"
#include "replay/recording_player.h"
#include "shell/command_line.h"

// Exit status of a replay whose recording cannot be read, is damaged, or
// does not replay as recorded, and of --best and --replay-best when the table
// of best games cannot be read.
constexpr int replayFailed = 3;

// Plays one game after another, as the command line asked: live, recorded
// into a file, or replayed from one, until the player quits, start-up fails
// or the replay ends. Returns the exit status. Called once, by main.
int playSession(const PlayOptions& options);

// A game that ended, lost or quit by its player, with the points it banked.
struct EndedGame {
    bool lost;
    int32_t points;
};
// Told of every game that ends as it ends, on the game thread.
using GameEndWatch = std::function<void(const EndedGame&)>;

// Replays an open recording: if headless, in no window, without sound and
// without painting a frame, every frame checked all the same; with the
// recording's keys, the game asking `world`, which is the player
// itself or a world that passes the player's answers on. Returns the exit
// status. `watch`, if set, is told of every game the recording holds that
// ended, lost or quit; a last game the recording stops in the middle of is
// not one.
int replayRecording(RecordingPlayer& player, Outside& world, bool headless,
                    const GameEndWatch& watch = nullptr);

// --replay FILE: replays the file the options name. Returns the exit status.
int playReplay(const PlayOptions& options);

// The key bindings in force now, as a recording's header takes them.
std::array<SDLKey, actionCount> bindingsInForce();

// One game after another on the outside world set now, until the player
// quits, start-up fails, or a replay runs out, telling `watch`, if set, of
// each game that ended. Returns gameQuit or gameStartFailed.
int playGames(const GameEndWatch& watch = nullptr);

// For a game whose display is gone, just before the process ends: stops the
// sound and keeps every whole frame of the recording being made.
void stopSoundAndKeepRecording();
