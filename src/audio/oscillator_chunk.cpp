// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/oscillator_chunk.h"

#include <algorithm>

#include "audio/float_bits.h"
#include "audio/phase_sine.h"

namespace {

// The same level is far quieter as a sine: level 0.4 peaks near 0.031, while a square swings
// between 0.2 and -0.2.
constexpr double sineDivisor = 13.0;
constexpr double squareDivisor = 2.0;

// A straight line from the amplitude down to 0 at the duration: 0.8 over 1.5 s stands at 0.4 after
// 0.75 s. Beyond the duration it turns negative for a positive amplitude.
double decayLevel(double amplitude, double duration, float elapsed) {
    return amplitude * (1.0 - elapsed / duration);
}

double swellLevel(double amplitude, double duration, float elapsed) {
    const float square = static_cast<float>((elapsed - duration / 2) * (elapsed - duration / 2));
    return amplitude * (1.0 - 4.0 * square / (duration * duration));
}

// One frame's level, by the same formulas as fillLevels, so that a frame gets the same float
// whichever of the two works it out.
float envelopeLevel(const Note& note, float elapsed, float level) {
    switch (note.envelope) {
        case Flat:
            return static_cast<float>(static_cast<double>(note.amplitude));
        case Decay:
            return static_cast<float>(decayLevel(note.amplitude, note.duration, elapsed));
        case Swell:
            return static_cast<float>(swellLevel(note.amplitude, note.duration, elapsed));
        default:
            // An unknown envelope holds the level it had.
            return level;
    }
}

// The level after each of the first count frames' steps, as long as no note
// ends: a loop per envelope, so that each is plain arithmetic over the frames.
void fillLevels(const Note& note, ChunkFrames& frames, unsigned long count) {
    const double amplitude = note.amplitude;
    const double duration = note.duration;
    // Index f holds what frame f starts from, so the result of frame 0's step belongs at index 1.
    // The elapsed times must already be filled in up to index count.
    float* after = frames.levels + 1;
    const float* elapsed = frames.elapsed + 1;
    switch (note.envelope) {
        case Flat:
            std::fill_n(after, count, static_cast<float>(amplitude));
            break;
        case Decay:
            for (unsigned long frame = 0; frame < count; ++frame) {
                after[frame] = static_cast<float>(decayLevel(amplitude, duration, elapsed[frame]));
            }
            break;
        case Swell:
            for (unsigned long frame = 0; frame < count; ++frame) {
                after[frame] = static_cast<float>(swellLevel(amplitude, duration, elapsed[frame]));
            }
            break;
        default:
            // Needs levels[0], which shapeLevels sets before the call.
            std::fill_n(after, count, frames.levels[0]);
            break;
    }
}

// Both tests are strict: a note exactly at its duration, or at level 0, goes on. A negative
// amplitude under Flat ends the note at its first step.
bool endsNote(float elapsed, float duration, float level) {
    return elapsed > duration || level < 0;
}

// The first frame whose step ends the note, or count.
unsigned long firstEnd(const Note& note, const ChunkFrames& frames, unsigned long count) {
    bool anyEnds = false;
    for (unsigned long frame = 0; frame < count; ++frame) {
        // No early exit, which keeps the loop free of branches for the usual chunk in which no
        // note ends.
        anyEnds |= endsNote(frames.elapsed[frame + 1], note.duration, frames.levels[frame + 1]);
    }
    if (!anyEnds) {
        return count;
    }
    unsigned long frame = 0;
    // Needs no bound, because the loop above has found an end.
    while (!endsNote(frames.elapsed[frame + 1], note.duration, frames.levels[frame + 1])) {
        ++frame;
    }
    return frame;
}

// From the step of frame `from` on, which ends the note, one frame at a time
// as the rules go: after an end the amplitude is 0 and the clock starts again.
void stepAfterEnd(Note note, ChunkFrames& frames, unsigned long from, unsigned long count) {
    // The note is a copy, so the caller's keeps its amplitude.
    note.amplitude = 0;
    float elapsed = 0;
    float level = 0;
    // Entries up to index from stay as they are. If frame 10 ends the note, index 11 gets clock
    // and level 0, and index 12 one time step.
    for (unsigned long frame = from + 1; frame < count; ++frame) {
        frames.elapsed[frame] = elapsed;
        frames.levels[frame] = level;
        elapsed = nextElapsed(elapsed);
        level = envelopeLevel(note, elapsed, level);
        // A silenced note still runs its clock, which starts again each time it passes the
        // duration.
        if (endsNote(elapsed, note.duration, level)) {
            elapsed = 0;
            level = 0;
        }
    }
    // The state after the last frame, from which the next chunk can go on; if the last frame
    // itself ended the note, the loop never ran and these are zeros.
    frames.elapsed[count] = elapsed;
    frames.levels[count] = level;
}

}  // namespace

Note readNote(const Oscillator& oscillator) {
    return {oscillator.waveform.get(), oscillator.envelope.get(), oscillator.frequency.get(),
            oscillator.amplitude.get(), oscillator.duration.get()};
}

bool sameNote(const Note& a, const Note& b) {
    return a.waveform == b.waveform && a.envelope == b.envelope &&
           bitsOf(a.frequency) == bitsOf(b.frequency) &&
           bitsOf(a.amplitude) == bitsOf(b.amplitude) && bitsOf(a.duration) == bitsOf(b.duration);
}

Clock readClock(const Oscillator& oscillator) {
    return {oscillator.phase.get(), oscillator.level.get(), oscillator.elapsed.get()};
}

void writeClock(Oscillator& oscillator, const Clock& clock) {
    oscillator.phase.set(clock.phase);
    oscillator.level.set(clock.level);
    oscillator.elapsed.set(clock.elapsed);
}

double phaseStepOf(float frequency) {
    // In radians: 441 Hz at 44100 frames a second moves a hundredth of a turn, about 0.063.
    return frequency * twoPi / sampleRate;
}

unsigned long shapeLevels(const Note& note, float startLevel, ChunkFrames& frames,
                          unsigned long count) {
    frames.levels[0] = startLevel;
    fillLevels(note, frames, count);
    // Reads the levels just filled, so it must follow fillLevels. The phases are not touched: an
    // ended note does not set its wave back.
    const unsigned long ended = firstEnd(note, frames, count);
    if (ended < count) {
        stepAfterEnd(note, frames, ended, count);
    }
    return ended;
}

float squareSample(float phase, float level) {
    const double half = level / squareDivisor;
    // The first half turn is positive; a phase of exactly π already counts as the second.
    return static_cast<float>(phase < pi ? half : -half);
}

float sineSample(float sine, float level) {
    // In double the product of two floats is exact, so only the division and the final conversion
    // round.
    return static_cast<float>(static_cast<double>(sine) * level / sineDivisor);
}

void renderSamples(const Note& note, const ChunkFrames& frames, float* samples,
                   unsigned long count) {
    if (note.waveform == Square) {
        for (unsigned long frame = 0; frame < count; ++frame) {
            samples[frame] = squareSample(frames.phases[frame], frames.levels[frame]);
        }
        return;
    }
    // Room for one chunk: count must not exceed chunkFrames.
    float sines[chunkFrames];
    phaseSines(frames.phases, sines, count);
    for (unsigned long frame = 0; frame < count; ++frame) {
        // Uses the level the frame starts from, not the one after its step, so a frame that ends
        // its note still sounds.
        samples[frame] = sineSample(sines[frame], frames.levels[frame]);
    }
}
