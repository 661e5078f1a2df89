// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/mixer.h"

#include <algorithm>

#include "audio/mute_fade.h"
#include "audio/oscillator_chunk.h"
#include "audio/phase_sine.h"
#include "audio/stream.h"
#include "audio/voice_mix.h"

namespace {

// Lives across buffers, so a fade goes on where the last buffer left it: with 100-frame buffers
// its 265 frames take three calls.
MuteFade muteFade;

}  // namespace

float oscillatorSample(const Oscillator& oscillator) {
    const float phase = oscillator.phase.get();
    const float level = oscillator.level.get();
    // Any waveform but Square sounds as a sine, the same choice renderSamples makes.
    if (oscillator.waveform.get() == Square) {
        return squareSample(phase, level);
    }
    return sineSample(phaseSine(phase), level);
}

void mixAudio(Voice* table, float* samples, unsigned long frameCount) {
    std::fill_n(samples, 2 * frameCount, 0.0f);
    mixVoiceTable(table, samples, frameCount);
    // Comes last, since it scales or zeroes what the mix has written.
    muteFade.apply(samples, frameCount, audioMuted.get() != 0);
}

void restartMuteFade() {
    muteFade.restart();
}
