// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/voice_mix.h"

#include <algorithm>

#include "audio/oscillator_chunk.h"

namespace {

// How often a chunk is mixed again while the game keeps changing the note; a
// note is written in well under a microsecond, so a second try nearly always
// finds it whole.
constexpr int mixAttempts = 4;

struct VoiceNotes {
    Note left;
    Note right;
};

VoiceNotes readNotes(const Voice& voice) {
    return {readNote(voice.left), readNote(voice.right)};
}

bool sameNotes(const VoiceNotes& a, const VoiceNotes& b) {
    return sameNote(a.left, b.left) && sameNote(a.right, b.right);
}

// A voice whose two amplitudes add up to exactly 0 is idle and stays frozen.
bool isIdle(float leftAmplitude, float rightAmplitude) {
    return static_cast<double>(leftAmplitude) + rightAmplitude == 0;
}

// Zeroes the amplitude of a note that ended, unless the game has written a
// new one since the note was read, even in the instant before the zero lands.
void endNote(Oscillator& oscillator, const Note& note) {
    oscillator.amplitude.setIfUnchanged(note.amplitude, 0.0f);
}

// One voice through one buffer, chunk by chunk: begin reads the note, the
// clocks run (beside another voice's, where there is one), and finish works
// out the rest of the chunk and adds its samples. Touches the table only to
// read the notes, to end them and, at the end of the buffer, to write the
// clocks back.
class VoiceRun {
  public:
    explicit VoiceRun(Voice& voice)
        : voice(voice), leftClock(readClock(voice.left)), rightClock(readClock(voice.right)) {}

    // Reads the note for the next chunk; false once the voice is idle, which
    // it then stays to the end of the buffer.
    bool begin() {
        if (!stopped) {
            notes = readNotes(voice);
            stopped = isIdle(notes.left.amplitude, notes.right.amplitude);
        }
        return !stopped;
    }

    ClockRun leftRun() {
        return {&left, phaseStepOf(notes.left.frequency), leftClock.phase, leftClock.elapsed};
    }

    ClockRun rightRun() {
        return {&right, phaseStepOf(notes.right.frequency), rightClock.phase, rightClock.elapsed};
    }

    // Once the clocks have run through count frames: levels, note ends and
    // samples, mixed again from the note as it now stands while the game
    // keeps changing it.
    void finish(float* samples, unsigned long count) {
        for (int attempt = 1;; ++attempt) {
            shape(count);
            const VoiceNotes now = readNotes(voice);
            if (sameNotes(now, notes) || attempt == mixAttempts) {
                break;
            }
            notes = now;
            if (isIdle(notes.left.amplitude, notes.right.amplitude)) {
                stopped = true;
                return;
            }
            const ClockRun runs[] = {leftRun(), rightRun()};
            runClocks(runs, count);
        }
        commit(samples);
        stopped = sounding < count;
    }

    void publish() {
        if (mixedAny) {
            writeClock(voice.left, leftClock);
            writeClock(voice.right, rightClock);
        }
    }

  private:
    void shape(unsigned long count) {
        leftEnded = shapeLevels(notes.left, leftClock.level, left, count);
        rightEnded = shapeLevels(notes.right, rightClock.level, right, count);
        sounding = soundingFrames(count);
    }

    // An ended note's amplitude counts as 0 from the next frame on, so the
    // voice can only fall idle in the frame after one of its notes ends.
    unsigned long soundingFrames(unsigned long count) const {
        const unsigned long firstChange = std::min(leftEnded, rightEnded) + 1;
        const unsigned long lastChange = std::max(leftEnded, rightEnded) + 1;
        for (unsigned long frame : {firstChange, lastChange}) {
            if (frame < count && isIdle(frame > leftEnded ? 0.0f : notes.left.amplitude,
                                        frame > rightEnded ? 0.0f : notes.right.amplitude)) {
                return frame;
            }
        }
        return count;
    }

    void commit(float* samples) {
        if (leftEnded < sounding) {
            endNote(voice.left, notes.left);
        }
        if (rightEnded < sounding) {
            endNote(voice.right, notes.right);
        }
        addSamples(samples);
        leftClock = left.clockAt(sounding);
        rightClock = right.clockAt(sounding);
        mixedAny = true;
    }

    void addSamples(float* samples) const {
        float leftSamples[chunkFrames];
        float rightSamples[chunkFrames];
        renderSamples(notes.left, left, leftSamples, sounding);
        renderSamples(notes.right, right, rightSamples, sounding);
        for (unsigned long frame = 0; frame < sounding; ++frame) {
            samples[2 * frame] += leftSamples[frame];
            samples[2 * frame + 1] += rightSamples[frame];
        }
    }

    Voice& voice;
    Clock leftClock;
    Clock rightClock;
    VoiceNotes notes{};
    ChunkFrames left;
    ChunkFrames right;
    unsigned long leftEnded = 0;
    unsigned long rightEnded = 0;
    unsigned long sounding = 0;  // frames of the chunk before the voice falls idle
    bool stopped = false;
    bool mixedAny = false;
};

// Two neighbouring voices through the buffer, or the last voice alone, their
// clocks run side by side while both sound; the first's samples go into each
// frame before the second's.
void mixPair(VoiceRun& first, VoiceRun* second, float* samples, unsigned long frameCount) {
    for (unsigned long mixed = 0; mixed < frameCount; mixed += chunkFrames) {
        const unsigned long count = std::min(chunkFrames, frameCount - mixed);
        const bool firstSounds = first.begin();
        const bool secondSounds = second != nullptr && second->begin();
        if (firstSounds && secondSounds) {
            const ClockRun runs[] = {first.leftRun(), first.rightRun(), second->leftRun(),
                                     second->rightRun()};
            runClocks(runs, count);
        } else if (firstSounds || secondSounds) {
            VoiceRun& alone = firstSounds ? first : *second;
            const ClockRun runs[] = {alone.leftRun(), alone.rightRun()};
            runClocks(runs, count);
        } else {
            break;
        }
        if (firstSounds) {
            first.finish(samples + 2 * mixed, count);
        }
        if (secondSounds) {
            second->finish(samples + 2 * mixed, count);
        }
    }
    first.publish();
    if (second != nullptr) {
        second->publish();
    }
}

}  // namespace

void mixVoiceTable(Voice* table, float* samples, unsigned long frameCount) {
    for (int index = 0; index < voiceCount; index += 2) {
        VoiceRun first(table[index]);
        if (index + 1 < voiceCount) {
            VoiceRun second(table[index + 1]);
            mixPair(first, &second, samples, frameCount);
        } else {
            mixPair(first, nullptr, samples, frameCount);
        }
    }
}
