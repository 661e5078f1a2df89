// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/stream.h"

#include <cstdio>
#include <cstdlib>

#include "audio/mixer.h"
#include "audio/quiet_backends.h"

PaStream* audioStream = nullptr;
bool audioStarted = false;
SharedField<int32_t> audioError;
SharedField<int32_t> audioMuted;

namespace {

constexpr int outputChannels = 2;

bool audioLeftOff = false;

bool failed(PaError error, const char* message) {
    if (error == paNoError) {
        return false;
    }
    std::fprintf(stderr, "%s%s", message, Pa_GetErrorText(error));
    return true;
}

// A machine without sound retries at every sound request; the exit handler
// must still be registered only once.
void registerStopAudio() {
    static bool registered = false;
    if (!registered) {
        std::atexit(stopAudio);
        registered = true;
    }
}

}  // namespace

void setMuted(bool muted) {
    audioMuted.set(muted ? 1 : 0);
}

bool isMuted() {
    return audioMuted.get() != 0;
}

void leaveAudioOff() {
    audioLeftOff = true;
}

void initAudio() {
    if (audioStarted || audioLeftOff) {
        return;
    }
    quietAudioBackends();
    if (failed(Pa_Initialize(), "Couldn't init! PortAudio error: ")) {
        return;
    }
    registerStopAudio();
    if (failed(Pa_OpenDefaultStream(&audioStream, 0, outputChannels, paFloat32, sampleRate,
                                    framesPerBuffer, audioCallback, voices),
               "Couldn't open audio! PortAudio error: ")) {
        return;
    }
    if (failed(Pa_StartStream(audioStream), "Couldn't start audio! PortAudio error:  ")) {
        return;
    }
    audioStarted = true;
}

void stopAudio() {
    audioError.set(Pa_StopStream(audioStream));
    audioStream = nullptr;
}
