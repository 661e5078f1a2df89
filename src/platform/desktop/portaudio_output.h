// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <portaudio.h>

#include "platform/audio_output.h"

// The desktop's audio output (platform/audio_output.h): a PortAudio stream
// on the default output device, 256 frames a buffer.

constexpr unsigned long framesPerBuffer = 256;

// The open stream, null while none is. Game thread only.
extern PaStream* audioStream;

// The source the stream is filled from: the one startAudioOutput was last
// handed. Set before the stream starts and never while it runs; tests that
// run audioCallback themselves set it first.
extern AudioSource streamSource;

// The stream callback, run by PortAudio on its own thread for every buffer.
// userData is the source's context, the voice table. It is the source's
// fill; when that reports an error, it says so on standard error, one line
// a buffer. Always returns paContinue.
int audioCallback(const void* input, void* output, unsigned long frameCount,
                  const PaStreamCallbackTimeInfo* timeInfo, PaStreamCallbackFlags statusFlags,
                  void* userData);
