// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Music state for the whole run; written only by updateMusic.
extern int32_t currentChord;   // 0 to 3, changes every 1500 ms of the tick clock
extern uint16_t pulsePattern;  // bit n lets the pulse sound on step n of the bar

// Called by the frame loop once per frame, after drawing, with the banked
// score. Keeps the pad, bass and pulse going while the stream runs (as the
// outside world tells it); never starts the audio itself.
void updateMusic(uint32_t score);

// Rewrites the pad voice for the score: its pitch climbs one step of the chord
// every 10 points and wraps every 60. Called only by updateMusic.
void updatePad(uint32_t score);

// Test seam: the millisecond clock the music follows (the outside world's by
// default).
using MusicClock = uint32_t (*)();
void setMusicClock(MusicClock clock);
