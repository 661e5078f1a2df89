// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/stream.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "audio/mixer.h"
#include "audio/synth_constants.h"

bool audioStarted = false;
SharedField<int32_t> audioError;
SharedField<int32_t> audioMuted;

namespace {

// Looking for a device takes PortAudio some milliseconds of probing, and a
// game without sound asks at every click and shatter: a whole well shattering
// at once must not look two hundred times in one frame.
constexpr int64_t retryMilliseconds = 2000;

bool audioLeftOff = false;
AudioOutputFailure lastFailure;
int64_t lastAttempt = 0;

int32_t mixStream(void* voiceTable, float* samples, unsigned long frameCount) {
    const int32_t error = audioError.get();
    if (error == 0) {
        mixAudio(static_cast<Voice*>(voiceTable), samples, frameCount);
    }
    return error;
}

int64_t monotonicMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

AudioRetryClock retryClock = monotonicMilliseconds;

void report(const AudioOutputFailure& failure) {
    std::fprintf(stderr, "%s%s", failure.message, audioErrorText(failure.error));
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

const AudioSource synthesizerSource{mixStream, voices, sampleRate};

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
        lastFailure = startAudioOutput(synthesizerSource);
    }
    if (lastFailure.message != nullptr) {
        report(lastFailure);
        return;
    }
    registerStopAudio();
    audioStarted = true;
}

void stopAudio() {
    audioError.set(stopAudioOutput());
}

void setAudioRetryClock(AudioRetryClock clock) {
    retryClock = clock != nullptr ? clock : monotonicMilliseconds;
    lastFailure = {};
}
