// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The background music on the tick clock: pad, bass, pulse and the chords.

#include "audio/music.h"

#include <gtest/gtest.h>

#include "audio/pitch_table.h"
#include "audio/stream.h"
#include "audio/voice_table.h"
#include "platform/random_draws.h"

namespace {

// The music takes its clock as a plain function, which can carry no state, so the tests pass the
// time through this variable.
uint32_t now = 0;

uint32_t testClock() {
    return now;
}

class MusicTest : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // The music keeps its state in globals that outlive a test. Resetting both before and after
    // each one keeps a chord, pattern or voice from leaking into the next test.
    static void reset() {
        clearVoices();
        audioStarted = true;  // no real stream in unit tests
        audioError.set(0);
        currentChord = 0;
        pulsePattern = 0;
        now = 0;
        setMusicClock(testClock);
    }

    // Runs the music at tick t.
    static void at(uint32_t t, uint32_t score) {
        // Must come before updateMusic, which reads the time through testClock.
        now = t;
        updateMusic(score);
    }

    // The table holds six steps for each chord in a row: chord 2, step 3 is entry 15, a ratio of
    // 3/2.
    static float ratio(int chord, int step) { return pitchTable[chord * 6 + step]; }
};

TEST_F(MusicTest, PitchTableHoldsTheFourChords) {
    // The lines here do not match the chords. Chord 1, for instance, starts with the last two
    // values of the first line and takes four from the second.
    const float expected[24] = {
        5.0f / 6, 1,        5.0f / 4, 5.0f / 3, 2,         5.0f / 2, 5.0f / 6, 2.0f / 3,
        1,        4.0f / 3, 5.0f / 3, 2,        3.0f / 4,  1,        5.0f / 4, 3.0f / 2,
        2,        5.0f / 2, 9.0f / 8, 3.0f / 2, 15.0f / 8, 9.0f / 4, 3,        15.0f / 4,
    };
    EXPECT_EQ(std::vector<float>(pitchTable, pitchTable + 24),
              std::vector<float>(expected, expected + 24));
}

// The step is score / 10 modulo 6, so 60 points return to step 0. The largest score gives
// 429496729, which leaves 1, and would go wrong if the score were handled as a signed number.
TEST_F(MusicTest, PadClimbsAStepOfTheChordEveryTenPoints) {
    struct Case {
        uint32_t score;
        int step;
    } const cases[] = {{0, 0},  {9, 0},  {10, 1}, {19, 1},  {25, 2},
                       {50, 5}, {59, 5}, {60, 0}, {125, 0}, {4294967295u, 1}};
    currentChord = 2;
    for (const Case& c : cases) {
        updatePad(c.score);
        const OscillatorFields left = fieldsOf(voices[padVoice].left);
        const OscillatorFields right = fieldsOf(voices[padVoice].right);
        const float frequency = 440.0f * ratio(2, c.step);
        EXPECT_FLOAT_EQ(left.frequency, frequency) << "score " << c.score;
        // The right oscillator runs one percent above the left.
        EXPECT_FLOAT_EQ(right.frequency, frequency * 1.01f) << "score " << c.score;
        for (const OscillatorFields& oscillator : {left, right}) {
            EXPECT_EQ(oscillator.waveform, Sine);
            EXPECT_EQ(oscillator.envelope, Swell);
            EXPECT_EQ(oscillator.amplitude, 0.4f);
            EXPECT_EQ(oscillator.duration, 1.5f);
        }
    }
}

TEST_F(MusicTest, NoChordChangeAndNoBassBeforeTick1500) {
    // Notes the first number this seed gives, then seeds again. If the music drew anything
    // meanwhile, the draw at the end would return a later number of the sequence.
    seedRand(7);
    const int firstDraw = drawRand();
    seedRand(7);
    for (uint32_t t = 0; t < 1500; t += 41) {
        at(t, 30);
    }
    // The loop's last tick is 1476, so the final tick before the change is tried separately.
    at(1499, 30);
    EXPECT_EQ(currentChord, 0);
    EXPECT_EQ(voices[bassVoice].left.frequency.get(), 0.0f);
    EXPECT_EQ(voices[bassVoice].right.frequency.get(), 0.0f);
    EXPECT_EQ(drawRand(), firstDraw);  // nothing drawn
    // The pad plays all along.
    EXPECT_EQ(voices[padVoice].left.amplitude.get(), 0.4f);
}

TEST_F(MusicTest, ChordChangeDrawsTheBassBeforeThePulse) {
    // A seed whose first two draws pick different steps, so the order shows.
    unsigned seed = 1;
    int bassStep = 0;
    int pulseStep = 0;
    for (;; ++seed) {
        seedRand(seed);
        bassStep = drawRand() % 6;
        pulseStep = drawRand() % 6;
        if (bassStep != pulseStep) {
            break;
        }
    }
    seedRand(seed);
    // Tick 1500 is the first of chord 1, as 1500 / 1500 = 1. The pulse is tuned here but stays
    // silent, since the pattern is still 0.
    at(1500, 0);

    EXPECT_EQ(currentChord, 1);
    const OscillatorFields bass = fieldsOf(voices[bassVoice].left);
    const OscillatorFields pulse = fieldsOf(voices[bassVoice].right);
    EXPECT_FLOAT_EQ(bass.frequency, 440.0f * ratio(1, bassStep) / 4);
    EXPECT_FLOAT_EQ(pulse.frequency, 440.0f * ratio(1, pulseStep) / 4);
    EXPECT_EQ(bass.waveform, Sine);
    EXPECT_EQ(pulse.waveform, Square);
    EXPECT_EQ(bass.duration, 1.5f);
    EXPECT_EQ(pulse.duration, 0.093f);
    EXPECT_EQ(bass.envelope, Decay);
    EXPECT_EQ(pulse.envelope, Decay);
    EXPECT_EQ(bass.amplitude, 0.8f);  // tick 1500 is step 0 of a bar
    EXPECT_EQ(pulse.amplitude, 0.0f);
}

TEST_F(MusicTest, BassIsStruckOnTheFirstStepOfEachBarOnly) {
    currentChord = 1;  // keep chord changes out of the way
    // The step is tick / 93 modulo 16: 1593 gives 17, so step 1, and 93 × 32 = 2976 gives step 0.
    // Both ticks lie before 3000 and so within chord 1.
    at(1500 + 93, 0);  // step 1
    EXPECT_EQ(voices[bassVoice].left.amplitude.get(), 0.0f);
    at(93 * 32, 0);  // step 0
    EXPECT_EQ(voices[bassVoice].left.amplitude.get(), 0.8f);
}

TEST_F(MusicTest, PulsePatternComesFromTheScoreAtTheReturnToChordZero) {
    struct Case {
        uint32_t score;
        uint16_t pattern;
    } const cases[] = {
        {0, 0},
        {1, 0x5191},  // steps 0, 4, 7, 8, 12 and 14
        {2, 0x9113},  // steps 0, 1, 4, 8, 12 and 15
    };
    for (const Case& c : cases) {
        // Put back for each case, because the pattern is made only when the chord changes to 0.
        // Tick 6000 gives 6000 / 1500 = 4, which is chord 0 again.
        currentChord = 3;
        at(6000, c.score);
        EXPECT_EQ(pulsePattern, c.pattern) << "score " << c.score;
        // Every step of the following bar, still in chord 0.
        for (uint32_t bar = 65; bar <= 80; ++bar) {
            // The loop variable counts steps of 93 ticks: 65 to 80 covers ticks 6045 to 7440, all
            // before the next chord at 7500, and visits steps 1 to 15 and then 0. Bit n of the
            // pattern decides whether step n sounds.
            at(93 * bar, c.score);
            const int step = bar % 16;
            EXPECT_EQ(voices[bassVoice].right.amplitude.get(),
                      (c.pattern >> step) & 1 ? 0.2f : 0.0f)
                << "score " << c.score << " step " << step;
        }
    }
}

TEST_F(MusicTest, PulsePatternHoldsUntilTheChordComesBackToZero) {
    currentChord = 3;
    at(6000, 1);
    // Ticks 7500, 9000 and 10500 bring chords 1, 2 and 3. The score is already 2, but the pattern
    // made from 1 stays until tick 12000 returns to chord 0.
    at(7500, 2);
    at(9000, 2);
    at(10500, 2);
    EXPECT_EQ(pulsePattern, 0x5191);
    at(12000, 2);
    EXPECT_EQ(pulsePattern, 0x9113);
}

TEST_F(MusicTest, PadTakesUpANewChordOneFrameLate) {
    at(2990, 0);
    // Chords 0 and 1 share the same first ratio, 5/6, so this holds even though the pad is set
    // before the chord moves on.
    EXPECT_FLOAT_EQ(voices[padVoice].left.frequency.get(), 440.0f * ratio(1, 0));
    at(3000, 0);
    EXPECT_EQ(currentChord, 2);
    // The chord is already 2, but the pad was set earlier in the same update and still has chord
    // 1's pitch, about 366.7 Hz. The next update brings it to 330 Hz.
    EXPECT_FLOAT_EQ(voices[padVoice].left.frequency.get(), 440.0f * ratio(1, 0));
    at(3041, 0);
    EXPECT_FLOAT_EQ(voices[padVoice].left.frequency.get(), 440.0f * ratio(2, 0));
}

TEST_F(MusicTest, SilentWithoutARunningStream) {
    audioStarted = false;
    // Ticks 1500 and 3000 would each change the chord with a working stream, so an untouched table
    // and chord 0 show that the whole update was skipped, first for a stream not started and then
    // for one in error.
    at(1500, 5);
    audioStarted = true;
    audioError.set(paInternalError);
    at(3000, 5);
    // Two oscillators for each of the 13 voices, all with their fields at zero.
    EXPECT_EQ(tableFields(), std::vector<OscillatorFields>(26));
    EXPECT_EQ(currentChord, 0);
}

}  // namespace
