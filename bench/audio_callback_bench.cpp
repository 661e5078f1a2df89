// Cost of mixing one 256-frame buffer, as a share of the time the buffer
// lasts (256 / 44100 s = 5.805 ms): the counter percent_of_buffer_period.

#include <benchmark/benchmark.h>

#include <vector>

#include "audio/mixer.h"
#include "audio/voices.h"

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

void mixBuffers(benchmark::State& state) {
    std::vector<float> buffer(2 * framesPerBuffer);
    for (auto _ : state) {
        audioCallback(nullptr, buffer.data(), framesPerBuffer, nullptr, 0, voices);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    // Time per buffer divided by a hundredth of the buffer's length.
    state.counters["percent_of_buffer_period"] =
        benchmark::Counter(bufferSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void AllIdle(benchmark::State& state) {
    for (Voice& voice : voices) {
        clearOscillator(voice.left);
        clearOscillator(voice.right);
    }
    mixBuffers(state);
}
BENCHMARK(AllIdle);

void AllSounding(benchmark::State& state) {
    for (int index = 0; index < voiceCount; ++index) {
        startNote(voices[index].left, 2 * index);
        startNote(voices[index].right, 2 * index + 1);
    }
    mixBuffers(state);
    for (Voice& voice : voices) {
        clearOscillator(voice.left);
        clearOscillator(voice.right);
    }
}
BENCHMARK(AllSounding);

}  // namespace
