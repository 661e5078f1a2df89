// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/stream.h"

#include <chrono>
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
// Looking for a device takes PortAudio some milliseconds of probing, and a
// game without sound asks at every click and shatter: a whole well shattering
// at once must not look two hundred times in one frame.
constexpr int64_t retryMilliseconds = 2000;

// What the console says about a failed attempt: the stage's message and
// PortAudio's reason. No message: the attempt did not fail.
struct Failure {
    const char* message = nullptr;
    PaError error = paNoError;
};

bool audioLeftOff = false;
Failure lastFailure;
int64_t lastAttempt = 0;

int64_t monotonicMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

AudioRetryClock retryClock = monotonicMilliseconds;

void report(const Failure& failure) {
    std::fprintf(stderr, "%s%s", failure.message, Pa_GetErrorText(failure.error));
}

// A stream that opens but will not start is closed again, not left to the
// next attempt to overwrite.
Failure openAndStart() {
    PaError error = Pa_OpenDefaultStream(&audioStream, 0, outputChannels, paFloat32, sampleRate,
                                         framesPerBuffer, audioCallback, voices);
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

// PortAudio looks at the devices only when it starts from nothing, so a
// failed attempt terminates it again: the next one then sees a device that
// has appeared since.
Failure attemptStart() {
    quietAudioBackends();
    const PaError error = Pa_Initialize();
    if (error != paNoError) {
        return {"Couldn't init! PortAudio error: ", error};
    }
    const Failure failure = openAndStart();
    if (failure.message != nullptr) {
        Pa_Terminate();
    }
    return failure;
}

// Tests start and stop the stream more than once; the exit handler must
// still be registered only once.
void registerStopAudio() {
    static bool registered = false;
    if (!registered) {
        std::atexit(stopAudio);
        registered = true;
    }
}

bool attemptDue(int64_t now) {
    return lastFailure.message == nullptr || now - lastAttempt >= retryMilliseconds;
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
    const int64_t now = retryClock();
    if (attemptDue(now)) {
        lastAttempt = now;
        lastFailure = attemptStart();
    }
    if (lastFailure.message != nullptr) {
        report(lastFailure);
        return;
    }
    registerStopAudio();
    audioStarted = true;
}

void stopAudio() {
    audioError.set(Pa_StopStream(audioStream));
    Pa_CloseStream(audioStream);
    audioStream = nullptr;
    Pa_Terminate();
}

void setAudioRetryClock(AudioRetryClock clock) {
    retryClock = clock != nullptr ? clock : monotonicMilliseconds;
    lastFailure = {};
}
