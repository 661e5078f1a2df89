// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Kinds of sound request.
constexpr int soundShatter = 0;               // a destroyed block: its colour's note
constexpr int soundTurnClockwise = 1;         // silent
constexpr int soundTurnCounterClockwise = 2;  // silent
constexpr int soundMoveLeft = 3;              // a click
constexpr int soundMoveRight = 4;             // the same click

// A game event's sound, written into the effect voice of the column and panned
// by it. Called on the game thread by blocks and pieces. Starts the audio if it
// has not started yet, and writes the note even if that fails.
void playSound(int color, int column, int row, int kind);

// Test seam: sees every request as it arrives, before anything is written.
using SoundObserver = void (*)(int color, int column, int row, int kind);
void setSoundObserver(SoundObserver observer);
