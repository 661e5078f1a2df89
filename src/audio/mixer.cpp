// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/mixer.h"

#include <algorithm>
#include <cstdio>

#include "audio/mute_fade.h"
#include "audio/oscillator_chunk.h"
#include "audio/phase_sine.h"
#include "audio/stream.h"
#include "audio/voice_mix.h"

namespace {

MuteFade muteFade;

}  // namespace

float oscillatorSample(const Oscillator& oscillator) {
    const float phase = oscillator.phase.get();
    const float level = oscillator.level.get();
    if (oscillator.waveform.get() == Square) {
        return squareSample(phase, level);
    }
    return sineSample(phaseSine(phase), level);
}

int audioCallback(const void*, void* output, unsigned long frameCount,
                  const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* userData) {
    const PaError error = audioError.get();
    if (error != 0) {
        std::fprintf(stderr, "PortAudio error: %s\n", Pa_GetErrorText(error));
        return paContinue;
    }
    Voice* table = static_cast<Voice*>(userData);
    float* samples = static_cast<float*>(output);
    std::fill_n(samples, 2 * frameCount, 0.0f);
    mixVoiceTable(table, samples, frameCount);
    muteFade.apply(samples, frameCount, audioMuted.get() != 0);
    return paContinue;
}

void restartMuteFade() {
    muteFade.restart();
}
