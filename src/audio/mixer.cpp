#include "audio/mixer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/stream.h"

namespace {

constexpr double timeStep = 1.0 / sampleRate;
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr double sineDivisor = 13.0;
constexpr double squareDivisor = 2.0;

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// One oscillator's fields as read for this frame.
struct Note {
    int32_t waveform;
    int32_t envelope;
    float frequency;
    float amplitude;
    float duration;
    float phase;
    float level;
    float elapsed;
};

Note readNote(const Oscillator& oscillator) {
    return {oscillator.waveform.get(),  oscillator.envelope.get(), oscillator.frequency.get(),
            oscillator.amplitude.get(), oscillator.duration.get(), oscillator.phase.get(),
            oscillator.level.get(),     oscillator.elapsed.get()};
}

float sampleOf(int32_t waveform, double phase, double level) {
    if (waveform == Square) {
        return static_cast<float>(phase < pi ? level / squareDivisor : -level / squareDivisor);
    }
    const double sine = static_cast<float>(std::sin(phase));
    return static_cast<float>(sine * level / sineDivisor);
}

float envelopeLevel(const Note& note, float elapsed) {
    const double amplitude = note.amplitude;
    const double duration = note.duration;
    switch (note.envelope) {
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
            return note.level;
    }
}

// Moves the note's clock on; the envelope shapes the level for the next
// sample. A note ends once its time is up or its level has gone below zero.
void advanceNote(Oscillator& oscillator, const Note& note) {
    const float elapsed = static_cast<float>(note.elapsed + timeStep);
    const float level = envelopeLevel(note, elapsed);
    if (elapsed > note.duration || level < 0) {
        oscillator.elapsed.set(0);
        oscillator.level.set(0);
        oscillator.amplitude.set(0);
        return;
    }
    oscillator.elapsed.set(elapsed);
    oscillator.level.set(level);
}

// An oscillator's phase step for its frequency. A frequency seldom changes
// within a buffer, so the step is worked out when it does and kept meanwhile;
// the same frequency always gives the same step.
class PhaseStep {
  public:
    double forFrequency(float frequency) {
        const uint32_t bits = bitsOf(frequency);
        if (!known || bits != frequencyBits) {
            known = true;
            frequencyBits = bits;
            step = frequency * twoPi / sampleRate;
        }
        return step;
    }

  private:
    bool known = false;
    uint32_t frequencyBits = 0;
    double step = 0;
};

void advancePhase(Oscillator& oscillator, const Note& note, PhaseStep& phaseStep) {
    float phase = static_cast<float>(note.phase + phaseStep.forFrequency(note.frequency));
    if (phase >= twoPi) {
        phase = static_cast<float>(phase - twoPi);
    }
    oscillator.phase.set(phase);
}

// A voice whose two amplitudes add up to exactly 0 is idle and stays frozen.
// Nearly always both are +0, which the bits tell at once.
bool isIdle(float left, float right) {
    return (bitsOf(left) | bitsOf(right)) == 0 || static_cast<double>(left) + right == 0;
}

void mixVoice(Voice& voice, PhaseStep* phaseSteps, float& left, float& right) {
    const Note leftNote = readNote(voice.left);
    const Note rightNote = readNote(voice.right);
    left += sampleOf(leftNote.waveform, leftNote.phase, leftNote.level);
    right += sampleOf(rightNote.waveform, rightNote.phase, rightNote.level);
    advanceNote(voice.left, leftNote);
    advanceNote(voice.right, rightNote);
    advancePhase(voice.left, leftNote, phaseSteps[0]);
    advancePhase(voice.right, rightNote, phaseSteps[1]);
}

// Whether any amplitude of the table is other than +0. When none is, every
// voice is idle: a frame of silence costs a look at each amplitude and no
// branch per voice.
bool anyAmplitudeSet(const Voice* table) {
    uint32_t bits = 0;
    for (int voice = 0; voice < voiceCount; ++voice) {
        bits |=
            bitsOf(table[voice].left.amplitude.get()) | bitsOf(table[voice].right.amplitude.get());
    }
    return bits != 0;
}

void mixFrame(Voice* table, PhaseStep* phaseSteps, float& left, float& right) {
    for (int voice = 0; voice < voiceCount; ++voice) {
        if (!isIdle(table[voice].left.amplitude.get(), table[voice].right.amplitude.get())) {
            mixVoice(table[voice], &phaseSteps[2 * voice], left, right);
        }
    }
}

}  // namespace

float oscillatorSample(const Oscillator& oscillator) {
    return sampleOf(oscillator.waveform.get(), oscillator.phase.get(), oscillator.level.get());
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
    PhaseStep phaseSteps[2 * voiceCount];
    for (unsigned long frame = 0; frame < frameCount; ++frame) {
        float left = 0;
        float right = 0;
        if (anyAmplitudeSet(table)) {
            mixFrame(table, phaseSteps, left, right);
        }
        samples[2 * frame] = left;
        samples[2 * frame + 1] = right;
    }
    return paContinue;
}
