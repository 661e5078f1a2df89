// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <portaudio.h>

#include "audio/synth_constants.h"
#include "audio/voices.h"

constexpr unsigned long framesPerBuffer = 256;

// One sample of an oscillator from its waveform, phase and level. Changes nothing.
float oscillatorSample(const Oscillator& oscillator);

// The stream callback, run by PortAudio on its own thread for every buffer.
// userData is the voice table. Writes frameCount interleaved stereo floats,
// advancing every sounding oscillator; a note the game writes meanwhile is
// heard from the next buffer at the latest (see mixVoiceTable). While the game
// is muted the voices advance all the same and the buffer is silence. Never
// allocates, locks or waits. Always returns paContinue.
int audioCallback(const void* input, void* output, unsigned long frameCount,
                  const PaStreamCallbackTimeInfo* timeInfo, PaStreamCallbackFlags statusFlags,
                  void* userData);
