// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Game events turned into notes on the column's effect voice.

#include "audio/sound.h"

#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/stream.h"
#include "audio/voice_table.h"

namespace {

// Drives playSound against the global voice table and reads back the oscillator fields it leaves,
// with no audio device. The column picks the voice, the colour and currentChord pick the pitch,
// and the kind picks the shape of the note. Voices, audioError and currentChord are globals shared
// with the program, so the fixture resets them around each test. Just one test runs the callback,
// through mix, to see a note end in time.
class SoundTest : public testing::Test {
  protected:
    void SetUp() override {
        clearVoices();
        audioStarted = true;  // no real stream in unit tests
        audioError.set(0);
        currentChord = 0;
    }
    // audioStarted stays true here, so a later test in the same process that wants a real attempt
    // at starting must reset it itself.
    void TearDown() override {
        clearVoices();
        audioError.set(0);
        currentChord = 0;
    }
};

// The amplitudes expected on each side for a column. The right share is a tenth of the column, so
// even column 9 leaves a little on the left.
struct PanCase {
    int column;
    float left;
    float right;
};

TEST_F(SoundTest, ClearNoteIsADecayingSinePannedByItsColumn) {
    const PanCase cases[] = {
        {0, 1.0f, 0.0f},
        {5, 0.5f, 0.5f},
        {9, 1.0f - 0.9f, 0.9f},  // the left is 1 minus the stored right
    };
    for (const PanCase& c : cases) {
        playSound(1, c.column, 7, soundShatter);
        const OscillatorFields left = fieldsOf(voices[c.column].left);
        const OscillatorFields right = fieldsOf(voices[c.column].right);
        EXPECT_EQ(left.amplitude, c.left) << "column " << c.column;
        EXPECT_EQ(right.amplitude, c.right) << "column " << c.column;
        for (const OscillatorFields& oscillator : {left, right}) {
            EXPECT_EQ(oscillator.waveform, Sine);
            EXPECT_EQ(oscillator.envelope, Decay);
            EXPECT_EQ(oscillator.duration, 1.0f);
            EXPECT_EQ(oscillator.frequency, 440.0f);  // chord 0, step 1
        }
    }
}

// The chord is set before each call because the pitch is fixed when the note is written. Chord 3
// with colour 4 gives 1320 Hz, three times 440.
TEST_F(SoundTest, ClearNotePitchFollowsTheChordAndTheColour) {
    struct Case {
        int chord;
        int color;
        float frequency;
    } const cases[] = {{0, 2, 550}, {3, 4, 1320}, {1, 1, 440.0f * 2 / 3}, {2, 5, 1100}};
    for (const Case& c : cases) {
        currentChord = c.chord;
        playSound(c.color, 3, 0, soundShatter);
        EXPECT_FLOAT_EQ(voices[3].left.frequency.get(), c.frequency) << c.chord << "/" << c.color;
        EXPECT_FLOAT_EQ(voices[3].right.frequency.get(), c.frequency) << c.chord << "/" << c.color;
    }
}

TEST_F(SoundTest, MoveClickIsAQuietFlatSquarePairPannedByItsColumn) {
    const PanCase cases[] = {
        {0, 0.1f, 0.0f},
        {9, static_cast<float>(0.1 - 0.09f), 0.09f},
    };
    // With chord 3 the expected tones are 247.5 Hz on the left and 825 Hz on the right.
    currentChord = 3;
    for (int kind : {soundMoveLeft, soundMoveRight}) {
        for (const PanCase& c : cases) {
            playSound(4, c.column, 2, kind);
            const OscillatorFields left = fieldsOf(voices[c.column].left);
            const OscillatorFields right = fieldsOf(voices[c.column].right);
            EXPECT_EQ(left.amplitude, c.left) << "column " << c.column;
            EXPECT_EQ(right.amplitude, c.right) << "column " << c.column;
            // Half the chord's lowest and highest tones, whatever the colour.
            EXPECT_FLOAT_EQ(left.frequency, 440.0f * 9 / 8 / 2);
            EXPECT_FLOAT_EQ(right.frequency, 440.0f * 15 / 4 / 2);
            for (const OscillatorFields& oscillator : {left, right}) {
                EXPECT_EQ(oscillator.waveform, Square);
                EXPECT_EQ(oscillator.envelope, Flat);
                EXPECT_EQ(oscillator.duration, 0.05f);
            }
        }
    }
}

TEST_F(SoundTest, MovesLeftAndRightClickAlike) {
    playSound(2, 6, 3, soundMoveLeft);
    const auto afterLeft = tableFields();
    // Without this the second click would land on a sounding one, and a call that wrote nothing
    // would pass on the first click's fields.
    clearVoices();
    playSound(2, 6, 3, soundMoveRight);
    EXPECT_EQ(tableFields(), afterLeft);
}

TEST_F(SoundTest, TurnsAndUnknownKindsWriteNothing) {
    // The table is not cleared between kinds, so a stray write by one also fails those after it.
    for (int kind : {soundTurnClockwise, soundTurnCounterClockwise, 5, -1}) {
        playSound(2, 4, 3, kind);
        EXPECT_EQ(tableFields(), std::vector<OscillatorFields>(26)) << "kind " << kind;
    }
}

TEST_F(SoundTest, NothingIsWrittenAfterAStreamError) {
    // audioStarted is still true here, so the error alone has to keep both kinds of note out of
    // the table.
    audioError.set(paInternalError);
    playSound(2, 4, 3, soundShatter);
    playSound(2, 4, 3, soundMoveLeft);
    EXPECT_EQ(tableFields(), std::vector<OscillatorFields>(26));
}

// At 44100 frames a second a click lasts 2205 frames. After the first 882, the second click may
// sound for only 1323 more; a restarted clock would end it near frame 3087 and fail the check.
TEST_F(SoundTest, ClickOnASoundingClickKeepsItsClock) {
    playSound(0, 4, 0, soundMoveLeft);
    mix(882);  // 20 ms
    playSound(0, 4, 0, soundMoveRight);

    int framesLeft = 0;
    // The callback zeroes the amplitude when the note ends. Mixing one frame at a time finds that
    // end to the frame, and the limit of 44100 stops the loop if the note never ends.
    while (voices[4].left.amplitude.get() != 0 && framesLeft < 44100) {
        mix(1);
        ++framesLeft;
    }
    // 50 ms from the first click, not from the second.
    EXPECT_NEAR(882 + framesLeft, 0.05 * 44100, 2);
}

TEST_F(SoundTest, ObserverSeesEveryRequestFirst) {
    // Static, because a lambda that captures nothing cannot reach a local array.
    static int seen[4];
    setSoundObserver([](int color, int column, int row, int kind) {
        seen[0] = color;
        seen[1] = column;
        seen[2] = row;
        seen[3] = kind;
    });
    // A turn writes no note, so this shows that the observer hears of requests that stay silent
    // too.
    playSound(3, 8, 19, soundTurnClockwise);
    // The fixture does not reset the observer, so it is removed here before other tests call
    // playSound.
    setSoundObserver(nullptr);
    EXPECT_EQ(std::vector<int>(seen, seen + 4), (std::vector<int>{3, 8, 19, 1}));
}

}  // namespace
