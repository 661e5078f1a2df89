#include "audio/sound.h"

#include "audio/music.h"
#include "audio/pitch_table.h"
#include "audio/stream.h"
#include "audio/voices.h"

namespace {

constexpr float shatterDuration = 1.0f;
constexpr float clickDuration = 0.05f;

SoundObserver soundObserver = nullptr;

// The amplitudes go last: an idle voice starts only once the rest of the note
// is in place.
void writeClick(Voice& voice, int column, int chord) {
    voice.left.waveform.set(Square);
    voice.right.waveform.set(Square);
    voice.left.frequency.set(chordPitch(chord, 0, 0.5));
    voice.right.frequency.set(chordPitch(chord, chordSteps - 1, 0.5));
    voice.left.duration.set(clickDuration);
    voice.right.duration.set(clickDuration);
    voice.right.envelope.set(Flat);
    voice.left.envelope.set(Flat);
    const float right = static_cast<float>(column / 10.0 / 10.0);
    voice.right.amplitude.set(right);
    voice.left.amplitude.set(static_cast<float>(0.1 - right));
}

void writeShatterNote(Voice& voice, int color, int column, int chord) {
    const float frequency = chordPitch(chord, color);
    voice.left.waveform.set(Sine);
    voice.right.waveform.set(Sine);
    voice.left.frequency.set(frequency);
    voice.right.frequency.set(frequency);
    voice.left.duration.set(shatterDuration);
    voice.right.duration.set(shatterDuration);
    voice.right.envelope.set(Decay);
    voice.left.envelope.set(Decay);
    const float right = static_cast<float>(column / 10.0);
    voice.right.amplitude.set(right);
    voice.left.amplitude.set(static_cast<float>(1.0 - right));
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
        writeClick(voice, column, currentChord);
    } else if (kind == soundShatter) {
        writeShatterNote(voice, color, column, currentChord);
    }
}
