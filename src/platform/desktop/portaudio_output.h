// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <portaudio.h>

// The desktop's audio output (platform/audio_output.h): a PortAudio stream
// on the default output device, 256 frames a buffer.

// The open stream, null while none is. Game thread only.
extern PaStream* audioStream;

// The stream callback, run by PortAudio on its own thread for every buffer.
// userData is the voice table. Once stopAudio has stored an error in
// audioError it mixes nothing and says so on standard error, one line a
// buffer; otherwise it is mixAudio. Always returns paContinue.
int audioCallback(const void* input, void* output, unsigned long frameCount,
                  const PaStreamCallbackTimeInfo* timeInfo, PaStreamCallbackFlags statusFlags,
                  void* userData);
