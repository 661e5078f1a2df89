// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of mixing one 256-frame buffer, as a share of the time the buffer
// lasts (256 / 44100 s = 5.805 ms): the counter percent_of_buffer_period.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/mixer.h"
#include "audio/phase_sine.h"
#include "audio/stream.h"
#include "audio/voices.h"
#include "platform/desktop/portaudio_output.h"
#include "support/reference_mixer.h"

namespace {

const double bufferSeconds = framesPerBuffer / sampleRate;

void clearOscillator(Oscillator& oscillator) {
    oscillator.waveform.set(Sine);
    oscillator.envelope.set(Flat);
    oscillator.frequency.set(0);
    oscillator.amplitude.set(0);
    oscillator.duration.set(0);
    oscillator.phase.set(0);
    oscillator.level.set(0);
    oscillator.elapsed.set(0);
}

// A note long enough to sound through the whole run. The envelopes and
// waveforms alternate, so that sines and squares, decays and swells all mix.
void startNote(Oscillator& oscillator, int index) {
    const int32_t envelopes[] = {Flat, Decay, Swell};
    oscillator.waveform.set(index % 2 == 0 ? Sine : Square);
    oscillator.envelope.set(envelopes[index % 3]);
    oscillator.frequency.set(110.0f + 37.0f * index);
    oscillator.duration.set(1e9f);
    oscillator.elapsed.set(1e3f);
    oscillator.amplitude.set(0.5f);
}

// Time per buffer divided by a hundredth of the buffer's length.
void reportShareOfPeriod(benchmark::State& state) {
    state.counters["percent_of_buffer_period"] =
        benchmark::Counter(bufferSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

using Mixer = void (*)(float* buffer);

void gameMixer(float* buffer) {
    streamSource = synthesizerSource;
    audioCallback(nullptr, buffer, framesPerBuffer, nullptr, 0, voices);
}

// The mixing as first written, fields read and formulas worked out afresh
// for every frame, to set beside the callback.
void plainMixer(float* buffer) {
    referenceMix(voices, buffer, framesPerBuffer);
}

void mixBuffers(benchmark::State& state, Mixer mixer) {
    std::vector<float> buffer(2 * framesPerBuffer);
    for (auto _ : state) {
        mixer(buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    reportShareOfPeriod(state);
}

void AllIdle(benchmark::State& state, Mixer mixer) {
    for (Voice& voice : voices) {
        clearOscillator(voice.left);
        clearOscillator(voice.right);
    }
    mixBuffers(state, mixer);
}
BENCHMARK_CAPTURE(AllIdle, game, gameMixer);
BENCHMARK_CAPTURE(AllIdle, plain, plainMixer);

void AllSounding(benchmark::State& state, Mixer mixer) {
    for (int index = 0; index < voiceCount; ++index) {
        startNote(voices[index].left, 2 * index);
        startNote(voices[index].right, 2 * index + 1);
    }
    mixBuffers(state, mixer);
    for (Voice& voice : voices) {
        clearOscillator(voice.left);
        clearOscillator(voice.right);
    }
}
BENCHMARK_CAPTURE(AllSounding, game, gameMixer);
BENCHMARK_CAPTURE(AllSounding, plain, plainMixer);

// What the sines alone cost: one sine for every sounding sine oscillator of
// AllSounding, every frame, and nothing else; taken one by one from the
// library as the rules ask, or buffer by buffer as the callback takes them.
using Sines = void (*)(const float* phases, float* sines, unsigned long count);

void librarySines(const float* phases, float* sines, unsigned long count) {
    for (unsigned long index = 0; index < count; ++index) {
        sines[index] = static_cast<float>(std::sin(static_cast<double>(phases[index])));
    }
}

void SinesAlone(benchmark::State& state, Sines sines) {
    const int sineOscillators = voiceCount;
    std::vector<std::vector<float>> phases(sineOscillators);
    for (int index = 0; index < sineOscillators; ++index) {
        // Phases in [0, 2π), as the callback keeps them, at the pitches of AllSounding.
        const float step = static_cast<float>((110.0 + 74.0 * index) * twoPi / sampleRate);
        float phase = 0.37f * static_cast<float>(index);
        for (unsigned long frame = 0; frame < framesPerBuffer; ++frame) {
            phases[index].push_back(phase);
            phase = phase + step < 6.28f ? phase + step : phase + step - 6.28f;
        }
    }
    std::vector<float> buffer(framesPerBuffer);
    for (auto _ : state) {
        for (const std::vector<float>& oscillator : phases) {
            sines(oscillator.data(), buffer.data(), framesPerBuffer);
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    reportShareOfPeriod(state);
}
BENCHMARK_CAPTURE(SinesAlone, library, librarySines);
BENCHMARK_CAPTURE(SinesAlone, game, phaseSines);

}  // namespace
