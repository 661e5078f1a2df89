// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audio/synth_constants.h"
#include "audio/voices.h"

// One sample of an oscillator from its waveform, phase and level. Changes nothing.
float oscillatorSample(const Oscillator& oscillator);

// The mixing of the output stream (audio/stream.h), on the thread the
// platform runs it on, for every buffer: writes frameCount interleaved
// stereo floats from the voice table, advancing every sounding oscillator; a
// note the game writes meanwhile is heard from the next buffer at the latest
// (see mixVoiceTable). The mute flag is read once a buffer, and the output
// fades to silence or back over muteFadeFrames (see MuteFade) from that
// buffer's first frame; muted or not, the voices advance exactly as aloud.
// Never allocates, locks or waits.
void mixAudio(Voice* table, float* samples, unsigned long frameCount);

// Test seam: the callback's next buffer starts at the level the mute flag then
// asks for, with no fade, as a stream's first buffer does. Call it only while
// no other thread runs the callback.
void restartMuteFade();
