#include "audio/mixer.h"

#include <cmath>
#include <cstdio>

#include "audio/stream.h"

namespace {

constexpr double timeStep = 1.0 / sampleRate;
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr double sineDivisor = 13.0;
constexpr double squareDivisor = 2.0;

float envelopeLevel(const Oscillator& oscillator, float elapsed) {
    const double amplitude = oscillator.amplitude.get();
    const double duration = oscillator.duration.get();
    switch (oscillator.envelope.get()) {
        case Flat:
            return static_cast<float>(amplitude);
        case Decay:
            return static_cast<float>(amplitude * (1.0 - elapsed / duration));
        case Swell: {
            const float square =
                static_cast<float>((elapsed - duration / 2) * (elapsed - duration / 2));
            return static_cast<float>(amplitude * (1.0 - 4.0 * square / (duration * duration)));
        }
        default:
            return oscillator.level.get();
    }
}

// Moves the note's clock on; the envelope shapes the level for the next
// sample. A note ends once its time is up or its level has gone below zero.
void advanceNote(Oscillator& oscillator) {
    const float elapsed = static_cast<float>(oscillator.elapsed.get() + timeStep);
    const float level = envelopeLevel(oscillator, elapsed);
    if (elapsed > oscillator.duration.get() || level < 0) {
        oscillator.elapsed.set(0);
        oscillator.level.set(0);
        oscillator.amplitude.set(0);
        return;
    }
    oscillator.elapsed.set(elapsed);
    oscillator.level.set(level);
}

void advancePhase(Oscillator& oscillator) {
    float phase = static_cast<float>(oscillator.phase.get() +
                                     oscillator.frequency.get() * twoPi / sampleRate);
    if (phase >= twoPi) {
        phase = static_cast<float>(phase - twoPi);
    }
    oscillator.phase.set(phase);
}

// Mixes one voice into the frame. A voice whose two amplitudes add up to
// exactly 0 is idle and stays frozen.
void mixVoice(Voice& voice, float& left, float& right) {
    if (static_cast<double>(voice.left.amplitude.get()) + voice.right.amplitude.get() == 0) {
        return;
    }
    left += oscillatorSample(voice.left);
    right += oscillatorSample(voice.right);
    advanceNote(voice.left);
    advanceNote(voice.right);
    advancePhase(voice.left);
    advancePhase(voice.right);
}

}  // namespace

float oscillatorSample(const Oscillator& oscillator) {
    const double phase = oscillator.phase.get();
    const double level = oscillator.level.get();
    if (oscillator.waveform.get() == Square) {
        return static_cast<float>(phase < pi ? level / squareDivisor : -level / squareDivisor);
    }
    const double sine = static_cast<float>(std::sin(phase));
    return static_cast<float>(sine * level / sineDivisor);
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
    for (unsigned long frame = 0; frame < frameCount; ++frame) {
        float left = 0;
        float right = 0;
        for (int voice = 0; voice < voiceCount; ++voice) {
            mixVoice(table[voice], left, right);
        }
        samples[2 * frame] = left;
        samples[2 * frame + 1] = right;
    }
    return paContinue;
}
