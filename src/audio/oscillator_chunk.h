// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "audio/synth_constants.h"
#include "audio/voices.h"

// One oscillator's share of a chunk of frames, worked out by the audio callback
// in stages: its clock, then its levels and the end of its note, then its
// samples. Runs on the audio thread only, on values already read from the
// table; nothing here touches the table except readNote, readClock and
// writeClock.

constexpr unsigned long chunkFrames = 256;

// What the game writes: the note, read whole at the start of a chunk.
struct Note {
    int32_t waveform;
    int32_t envelope;
    float frequency;
    float amplitude;
    float duration;
};

Note readNote(const Oscillator& oscillator);

// Bit for bit, so that a NaN written again counts as unchanged and -0 as new.
bool sameNote(const Note& a, const Note& b);

// What the callback alone writes: phase, level and the note's clock.
struct Clock {
    float phase;
    float level;
    float elapsed;
};

Clock readClock(const Oscillator& oscillator);
void writeClock(Oscillator& oscillator, const Clock& clock);

// The clock before each of a chunk's frames and after its last: index f holds
// the phase, level and elapsed time frame f starts from.
struct ChunkFrames {
    float phases[chunkFrames + 1];
    float levels[chunkFrames + 1];
    float elapsed[chunkFrames + 1];

    Clock clockAt(unsigned long frame) const {
        return {phases[frame], levels[frame], elapsed[frame]};
    }
};

// The phase step a frame for a frequency.
double phaseStepOf(float frequency);

// The float nearest 2π lies above it, so a float phase reaches 2π exactly
// when it reaches that float: the test needs no conversion to double.
constexpr float turnAsFloat = static_cast<float>(twoPi);
static_assert(turnAsFloat > twoPi, "the float nearest 2π lies above it");

// Moves a phase one frame on, wrapping it once if it reaches 2π. The wrap is
// a branch, seldom taken, so that the next frame need not wait for the test.
inline float nextPhase(float phase, double step) {
    const float moved = static_cast<float>(phase + step);
    if (__builtin_expect(moved >= turnAsFloat, 0)) {
        return static_cast<float>(moved - twoPi);
    }
    return moved;
}

// Moves an oscillator's clock on by one frame.
inline float nextElapsed(float elapsed) {
    return static_cast<float>(elapsed + timeStep);
}

// One oscillator's phase and clock, moved on frame by frame through a chunk
// as if no note ended; its frames receive the values each frame starts from.
struct ClockRun {
    ChunkFrames* frames;
    double phaseStep;
    float phase;
    float elapsed;
};

// Runs side by side, frame by frame. Each waits only on its own last values,
// so the processor works on all of them at once: four runs take hardly longer
// than one.
template <int runCount>
void runClocks(const ClockRun (&runs)[runCount], unsigned long count) {
    ClockRun now[runCount];
    for (int index = 0; index < runCount; ++index) {
        now[index] = runs[index];
    }
    for (unsigned long frame = 0; frame < count; ++frame) {
        for (ClockRun& run : now) {
            run.frames->phases[frame] = run.phase;
            run.frames->elapsed[frame] = run.elapsed;
            run.phase = nextPhase(run.phase, run.phaseStep);
            run.elapsed = nextElapsed(run.elapsed);
        }
    }
    for (const ClockRun& run : now) {
        run.frames->phases[count] = run.phase;
        run.frames->elapsed[count] = run.elapsed;
    }
}

// Given elapsed times moved on frame by frame as if no note ended (frames 0
// to count), fills in the levels from startLevel and returns the first frame
// whose step ends the note, or count if none does. From that frame on the
// clock is stepped again as the rules go: the ended note leaves amplitude,
// level and clock at 0 and goes on from there.
unsigned long shapeLevels(const Note& note, float startLevel, ChunkFrames& frames,
                          unsigned long count);

// The samples of the first count frames.
void renderSamples(const Note& note, const ChunkFrames& frames, float* samples,
                   unsigned long count);

// One sample of each waveform, the sine already taken.
float squareSample(float phase, float level);
float sineSample(float sine, float level);
