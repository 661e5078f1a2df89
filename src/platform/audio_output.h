// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The sound card's end of the synthesizer: one stereo stream of floats at
// the synthesizer's sample rate, whose buffers are filled by the source the
// game hands down when it starts the stream. The desktop plays it through
// PortAudio, the browser through the page's Web Audio graph. Game thread
// only; the source's fill runs where the platform runs it (PortAudio's
// thread, or the page's audio events between the game's frames).

// What fills the stream, and at how many frames a second. fill writes frameCount interleaved stereo
// frames from context into samples and returns 0; once the stream has failed to stop, it writes
// nothing and returns that failure's error code, which the platform reports in its own words. It
// never allocates, locks or waits.
struct AudioSource {
    int32_t (*fill)(void* context, float* samples, unsigned long frameCount);
    void* context;
    double sampleRate;
};

// What a failed start says on standard error, without a line end: the
// stage's message, then the reason the platform gives for the error code.
struct AudioOutputFailure {
    const char* message = nullptr;  // none: the stream runs
    int32_t error = 0;
};

// Opens the stream on the default output and starts it, filled by source. A
// failure leaves nothing open, so that the next attempt finds the devices
// afresh.
AudioOutputFailure startAudioOutput(const AudioSource& source);

// Stops and closes the running stream; returns the platform's result of
// stopping it, 0 when it stopped cleanly. Called once, at exit.
int32_t stopAudioOutput();

// The platform's words for one of its error codes.
const char* audioErrorText(int32_t error);
