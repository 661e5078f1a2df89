// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Puts back what a lost game hands on to the next one, as the run had it
// before its first game: no Field until the first frame makes one
// after the new seed, no sparks in flight, the glow colour and the music's
// chords from their start. With it every game is whole in its own recording,
// which a replay plays from a fresh start; the sound already ringing plays
// out. Called before a game starts, by the session that keeps best games
// only: without it a new game carries on where the lost one left off.
void startAsTheFirstGame();
