// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/music.h"

#include "audio/pitch_table.h"
#include "audio/stream.h"
#include "audio/voices.h"
#include "platform/outside.h"
#include "platform/random_draws.h"

int32_t currentChord = 0;
uint16_t pulsePattern = 0;

namespace {

constexpr uint32_t stepMilliseconds = 93;
// Sixteen steps of 93 ms make a bar of 1488 ms, 12 ms short of a chord, so the bar line drifts
// against the chord changes.
constexpr uint32_t stepsPerBar = 16;
constexpr uint32_t chordMilliseconds = 1500;
constexpr float padAmplitude = 0.4f;
constexpr float padDuration = 1.5f;
constexpr double padDetune = 1.01;
constexpr float bassAmplitude = 0.8f;
constexpr float bassDuration = 1.5f;
constexpr float pulseAmplitude = 0.2f;
constexpr float pulseDuration = 0.093f;
constexpr double bassScale = 0.25;
// Bits 0, 4, 8 and 12: the first step of each beat.
constexpr uint16_t pulseDownbeats = 0x1111;

uint32_t outsideTicks() {
    return outside().ticks();
}

MusicClock musicClock = outsideTicks;

// The score spreads its bits over the bar; any score above 0 also keeps the
// four beats.
uint16_t pulsePatternFor(uint32_t score) {
    // The cast keeps the low 16 bits. A score of 5 gives 0x0005 ^ 0x0280 ^ 0x4000 = 0x4285, and
    // 0x5395 with the beats added; a score of 0 gives 0, a silent pulse.
    uint16_t pattern = static_cast<uint16_t>(score ^ (score << 7) ^ (score << 14));
    if (score > 0) {
        pattern |= pulseDownbeats;
    }
    return pattern;
}

// New bass and pulse pitches for the chord, the bass drawn first.
void retuneBass(int chord) {
    // Left is the bass, right the pulse. The amplitudes are left alone, since updateMusic sets
    // them by the step of the bar.
    Voice& voice = voices[bassVoice];
    voice.left.frequency.set(chordPitch(chord, drawRand() % chordSteps, bassScale));
    voice.right.frequency.set(chordPitch(chord, drawRand() % chordSteps, bassScale));
    voice.left.waveform.set(Sine);
    voice.right.waveform.set(Square);
    voice.left.duration.set(bassDuration);
    voice.right.duration.set(pulseDuration);
    voice.left.envelope.set(Decay);
    voice.right.envelope.set(Decay);
}

}  // namespace

void setMusicClock(MusicClock clock) {
    musicClock = clock;
}

void updatePad(uint32_t score) {
    // A score of 47 gives step 4; 125 wraps to 5 and gives step 0.
    const int padStep = static_cast<int>(score % 60 / 10);
    Voice& voice = voices[padVoice];
    voice.left.waveform.set(Sine);
    voice.right.waveform.set(Sine);
    voice.left.frequency.set(chordPitch(currentChord, padStep));
    voice.right.frequency.set(chordPitch(currentChord, padStep, padDetune));
    voice.left.amplitude.set(padAmplitude);
    voice.right.amplitude.set(padAmplitude);
    voice.left.duration.set(padDuration);
    voice.right.duration.set(padDuration);
    voice.left.envelope.set(Swell);
    voice.right.envelope.set(Swell);
}

void updateMusic(uint32_t score) {
    // A replay plays the music wherever its recording did, whatever the sound
    // here, since the chord changes call drawRand() for the bass.
    if (!outside().soundRunning(audioStarted && audioError.get() == 0)) {
        return;
    }
    // Runs before currentChord moves on below, so the pad takes up a new chord one call after the
    // change.
    updatePad(score);
    const uint32_t ticks = musicClock();
    const uint32_t step = ticks / stepMilliseconds % stepsPerBar;
    Voice& bass = voices[bassVoice];
    // With the pattern 0x5395 the pulse sounds on step 2 and rests on step 1.
    bass.right.amplitude.set((pulsePattern >> step) & 1 ? pulseAmplitude : 0.0f);
    // The bass is struck by every call that falls in step 0 and otherwise left to decay; a bar
    // with no call in that step gets no new stroke.
    if (step == 0) {
        bass.left.amplitude.set(bassAmplitude);
    }
    const int32_t chord = static_cast<int32_t>(ticks / chordMilliseconds % chordCount);
    // Pitches are drawn once a change, not once a call. The run starts with currentChord 0, so a
    // first call during chord 0 counts as no change and the bass keeps its pitch until the next
    // chord.
    if (chord == currentChord) {
        return;
    }
    currentChord = chord;
    retuneBass(chord);
    // The pulse takes up the score only here, when the chords come round to 0; until the first
    // such change the pattern stays 0.
    if (chord == 0) {
        pulsePattern = pulsePatternFor(score);
    }
}
