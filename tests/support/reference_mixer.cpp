// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_mixer.h"

#include <cmath>

namespace {

// Mixes the voices one frame at a time. For each voice with some amplitude, referenceMix first
// adds the samples sampleOf takes from the present state, then advance moves the envelopes and
// turn the phases, so a change is heard from the next frame on. The oscillators in the table hold
// all the state, so a later call carries on where this one stopped. The casts between float and
// double set where rounding happens and so belong to the result.
constexpr double timeStep = 1.0 / 44100.0;
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

float sampleOf(const Oscillator& oscillator) {
    const double phase = oscillator.phase.get();
    const double level = oscillator.level.get();
    if (oscillator.waveform.get() == Square) {
        return static_cast<float>(phase < pi ? level / 2.0 : -level / 2.0);
    }
    // The sine is rounded to float before it is scaled; leaving that out could change the last
    // bits of the sample.
    const double sine = static_cast<float>(std::sin(phase));
    return static_cast<float>(sine * level / 13.0);
}

void advance(Oscillator& oscillator) {
    const float elapsed = static_cast<float>(oscillator.elapsed.get() + timeStep);
    const double amplitude = oscillator.amplitude.get();
    const double duration = oscillator.duration.get();
    float level = oscillator.level.get();
    switch (oscillator.envelope.get()) {
        case Flat:
            level = static_cast<float>(amplitude);
            break;
        case Decay:
            // Falls in a straight line from the amplitude to 0 at the end of the duration.
            level = static_cast<float>(amplitude * (1.0 - elapsed / duration));
            break;
        case Swell: {
            const float square =
                static_cast<float>((elapsed - duration / 2) * (elapsed - duration / 2));
            // A parabola that is 0 at both ends and peaks at half time: with duration 2, elapsed
            // 0.5 gives 1 - 4 × 0.25 / 4 = 0.75 of the amplitude.
            level = static_cast<float>(amplitude * (1.0 - 4.0 * square / (duration * duration)));
            break;
        }
        default:
            break;
    }
    // Clearing the amplitude ends the note; once both sides are at 0, referenceMix passes the
    // voice over.
    if (elapsed > oscillator.duration.get() || level < 0) {
        oscillator.elapsed.set(0);
        oscillator.level.set(0);
        oscillator.amplitude.set(0);
    } else {
        oscillator.elapsed.set(elapsed);
        oscillator.level.set(level);
    }
}

void turn(Oscillator& oscillator) {
    float phase =
        static_cast<float>(oscillator.phase.get() + oscillator.frequency.get() * twoPi / 44100.0);
    // One subtraction is enough as long as the frequency is below 44100, when a step is less than
    // a full turn.
    if (phase >= twoPi) {
        phase = static_cast<float>(phase - twoPi);
    }
    oscillator.phase.set(phase);
}

}  // namespace

void referenceMix(Voice* table, float* output, unsigned long frameCount) {
    for (unsigned long frame = 0; frame < frameCount; ++frame) {
        float left = 0;
        float right = 0;
        for (int index = 0; index < voiceCount; ++index) {
            Voice& voice = table[index];
            // A skipped voice keeps its phase as it is. If one side still has amplitude, both
            // sides are moved on.
            if (static_cast<double>(voice.left.amplitude.get()) + voice.right.amplitude.get() ==
                0) {
                continue;
            }
            left += sampleOf(voice.left);
            right += sampleOf(voice.right);
            advance(voice.left);
            advance(voice.right);
            turn(voice.left);
            turn(voice.right);
        }
        output[2 * frame] = left;
        output[2 * frame + 1] = right;
    }
}
