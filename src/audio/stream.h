// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "audio/voices.h"
#include "platform/audio_output.h"

// The one output stream (platform/audio_output.h). audioStarted belongs to
// the game thread; audioError is set once, at exit, and read by the audio
// callback.
extern bool audioStarted;
extern SharedField<int32_t> audioError;
// Non-zero while the player has the game muted: the callback still mixes and
// advances every voice, so that the music stays in step, but fades the
// stream to silence. Written by the game thread, read by the callback.
extern SharedField<int32_t> audioMuted;
void setMuted(bool muted);
bool isMuted();

// What the game hands the platform's stream: the voice table, mixed by
// mixAudio (audio/mixer.h) at the synthesizer's sample rate; once stopAudio
// has stored an error in audioError, nothing is mixed and the error is
// returned for the platform to report.
extern const AudioSource synthesizerSource;

// Starts the stream on the default output device unless it already runs.
// Called by the shell at every game start and by playSound while the audio
// has not started. A failure is reported on standard error (no line end) and
// the game goes on silent. A failed attempt leaves nothing open, so that the next one finds the
// devices afresh (a sound card plugged in, a sound server started); it is made at most once every
// two seconds, and a call in between fails at once with the last attempt's report, repeated.
void initAudio();

// From now on initAudio does nothing at all, without a word: a replay run
// without sound opens no stream. Sound requests are still written into the
// voice table, which nothing then plays.
void leaveAudioOff();

// Registered with atexit once the stream has started: stops the stream and
// keeps the result in audioError, after which the callback mixes nothing.
void stopAudio();

// Test seam: the millisecond clock that spaces the attempts (a monotonic
// one by default, put back by nullptr). Setting it forgets when the last
// attempt was, so that the next call makes one.
using AudioRetryClock = int64_t (*)();
void setAudioRetryClock(AudioRetryClock clock);
