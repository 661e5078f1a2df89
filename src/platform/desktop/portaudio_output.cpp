// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/portaudio_output.h"

#include <cstdio>

#include "platform/desktop/quiet_backends.h"

PaStream* audioStream = nullptr;
AudioSource streamSource{};

namespace {

constexpr int outputChannels = 2;

// A stream that opens but will not start is closed again, not left to the
// next attempt to overwrite.
AudioOutputFailure openAndStart() {
    PaError error =
        Pa_OpenDefaultStream(&audioStream, 0, outputChannels, paFloat32, streamSource.sampleRate,
                             framesPerBuffer, audioCallback, streamSource.context);
    if (error != paNoError) {
        audioStream = nullptr;
        return {"Couldn't open audio! PortAudio error: ", error};
    }
    error = Pa_StartStream(audioStream);
    if (error != paNoError) {
        Pa_CloseStream(audioStream);
        audioStream = nullptr;
        return {"Couldn't start audio! PortAudio error:  ", error};
    }
    return {};
}

}  // namespace

int audioCallback(const void*, void* output, unsigned long frameCount,
                  const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* userData) {
    const PaError error = streamSource.fill(userData, static_cast<float*>(output), frameCount);
    if (error != 0) {
        std::fprintf(stderr, "PortAudio error: %s\n", Pa_GetErrorText(error));
    }
    return paContinue;
}

// PortAudio looks at the devices only when it starts from nothing, so a
// failed attempt terminates it again: the next one then sees a device that
// has appeared since.
AudioOutputFailure startAudioOutput(const AudioSource& source) {
    streamSource = source;
    quietAudioBackends();
    const PaError error = Pa_Initialize();
    if (error != paNoError) {
        return {"Couldn't init! PortAudio error: ", error};
    }
    const AudioOutputFailure failure = openAndStart();
    if (failure.message != nullptr) {
        Pa_Terminate();
    }
    return failure;
}

int32_t stopAudioOutput() {
    const PaError error = Pa_StopStream(audioStream);
    Pa_CloseStream(audioStream);
    audioStream = nullptr;
    Pa_Terminate();
    return error;
}

const char* audioErrorText(int32_t error) {
    return Pa_GetErrorText(error);
}
