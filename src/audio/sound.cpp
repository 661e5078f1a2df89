// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/sound.h"

#include "audio/music.h"
#include "audio/pitch_table.h"
#include "audio/stream.h"
#include "audio/voices.h"

namespace {

constexpr float shatterDuration = 1.0f;
constexpr float clickDuration = 0.05f;

SoundObserver soundObserver = nullptr;

struct Note {
    Waveform waveform;
    float leftFrequency;
    float rightFrequency;
    float duration;
    Envelope envelope;
    float rightAmplitude;
    float leftAmplitude;
};

// The amplitudes go last: an idle voice starts only once the rest of the note
// is in place.
void writeNote(Voice& voice, const Note& note) {
    voice.left.waveform.set(note.waveform);
    voice.right.waveform.set(note.waveform);
    voice.left.frequency.set(note.leftFrequency);
    voice.right.frequency.set(note.rightFrequency);
    voice.left.duration.set(note.duration);
    voice.right.duration.set(note.duration);
    voice.right.envelope.set(note.envelope);
    voice.left.envelope.set(note.envelope);
    voice.right.amplitude.set(note.rightAmplitude);
    voice.left.amplitude.set(note.leftAmplitude);
}

// Half the chord's lowest tone on the left, half its highest on the right,
// panned quietly by the column.
Note click(int column, int chord) {
    const float right = static_cast<float>(column / 10.0 / 10.0);
    return {Square,
            chordPitch(chord, 0, 0.5),
            chordPitch(chord, chordSteps - 1, 0.5),
            clickDuration,
            Flat,
            right,
            static_cast<float>(0.1 - right)};
}

// The colour's tone of the chord, panned by the column.
Note shatterNote(int color, int column, int chord) {
    const float frequency = chordPitch(chord, color);
    const float right = static_cast<float>(column / 10.0);
    return {
        Sine, frequency, frequency, shatterDuration, Decay, right, static_cast<float>(1.0 - right)};
}

}  // namespace

void setSoundObserver(SoundObserver observer) {
    soundObserver = observer;
}

void playSound(int color, int column, int row, int kind) {
    if (soundObserver != nullptr) {
        soundObserver(color, column, row, kind);
    }
    if (!audioStarted) {
        initAudio();
    }
    if (audioError.get() != 0) {
        return;
    }
    Voice& voice = voices[column];
    if (kind == soundMoveLeft || kind == soundMoveRight) {
        writeNote(voice, click(column, currentChord));
    } else if (kind == soundShatter) {
        writeNote(voice, shatterNote(color, column, currentChord));
    }
}
