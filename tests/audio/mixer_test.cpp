// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The synthesizer's callback driven directly on the voice table: what it mixes,
// how it moves each note's clock, level and phase, and when it ends a note.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/stream.h"
#include "audio/voice_table.h"
#include "platform/desktop/portaudio_output.h"

namespace {

constexpr double frameSeconds = 1.0 / 44100;
const float piAsFloat = static_cast<float>(pi);  // the nearest float lies just above pi

class MixerTest : public CallbackTest {};

TEST_F(MixerTest, IdleTableMixesExactZerosAndChangesNothing) {
    // Levels and phases are deliberately not zero, so a callback that judged idleness by anything
    // but amplitude would make a sound or change a field.
    for (Voice& voice : voices) {
        // Left over from earlier notes: everything but the amplitude.
        setFields(voice.left, {Square, Decay, 440, 0, 1, 1.5f, 0.5f, 0.25f});
        setFields(voice.right, {Sine, Swell, 880, 0, 2, 4.0f, 0.5f, 0.75f});
    }
    // Amplitudes that add up to exactly 0 leave the voice idle as well.
    voices[3].left.amplitude.set(0.5f);
    voices[3].right.amplitude.set(-0.5f);
    const auto before = tableFields();

    const auto buffer = mix(256);

    for (float sample : buffer) {
        ASSERT_EQ(sample, 0.0f);
        // Negative zero compares equal to 0.0f, so the sign needs a check of its own.
        ASSERT_FALSE(std::signbit(sample));
    }
    EXPECT_EQ(tableFields(), before);
}

// Each frame is mixed with the level the last one left and only then is the level updated. The
// level starts at 0, so sample 0 is silent; Flat then sets it to 0.6, and the square gives 0.6 / 2
// = 0.3. The buffer alternates left and right, which puts the left samples at 0, 2 and 4.
TEST_F(MixerTest, NewNoteSoundsFromItsSecondSample) {
    // At frequency 0 the phase stays at 0, so a square gives +level / 2.
    setFields(voices[0].left, {Square, Flat, 0, 0.6f, 1, 0, 0, 0});

    const auto buffer = mix(3);

    EXPECT_EQ(buffer[0], 0.0f);
    EXPECT_EQ(buffer[2], 0.3f);
    EXPECT_EQ(buffer[4], 0.3f);
    EXPECT_EQ(buffer[1] + buffer[3] + buffer[5], 0.0f);
}

TEST_F(MixerTest, NoteSoundsWhileElapsedEqualsDurationAndEndsInTheNextFrame) {
    const float start = 0.5f;
    // Added in double and then rounded to float, the way the clock itself advances, so that after
    // one frame elapsed equals duration exactly and not just nearly.
    const float duration = static_cast<float>(start + frameSeconds);
    setFields(voices[2].right, {Square, Flat, 100, 0.6f, duration, 0, 0.6f, start});

    EXPECT_EQ(mix(1)[1], 0.3f);
    const OscillatorFields atDuration = fieldsOf(voices[2].right);
    EXPECT_EQ(atDuration.elapsed, duration);
    EXPECT_EQ(atDuration.amplitude, 0.6f);
    EXPECT_EQ(atDuration.level, 0.6f);

    // This frame carries the clock past the duration and ends the note, yet its sample is still
    // 0.3 because mixing comes before the update. Silence begins with the third frame.
    EXPECT_EQ(mix(1)[1], 0.3f);
    const OscillatorFields ended = fieldsOf(voices[2].right);
    EXPECT_EQ(ended.amplitude, 0.0f);
    EXPECT_EQ(ended.level, 0.0f);
    EXPECT_EQ(ended.elapsed, 0.0f);
    // The rest of the note stays as it was; the phase is never reset.
    EXPECT_EQ(ended.waveform, Square);
    EXPECT_EQ(ended.envelope, Flat);
    EXPECT_EQ(ended.frequency, 100.0f);
    EXPECT_EQ(ended.duration, duration);
    // The ending frame moves the phase too: two frames at 100 Hz make 200 × 2π / 44100, about
    // 0.0285.
    EXPECT_NEAR(ended.phase, 2 * 100 * twoPi * frameSeconds, 1e-6);

    EXPECT_EQ(mix(1)[1], 0.0f);
}

// A square gives plus or minus half its level, a sine a thirteenth of it: 1.3 at the crest gives
// 0.1. The square turns negative at piAsFloat itself, which is why the float just below it is
// tried as well. Results are compared exactly, so a change in the order of rounding shows up here.
TEST(OscillatorSample, SineAndSquareAtTheirLevels) {
    struct Case {
        int32_t waveform;
        float phase;
        float level;
        float expected;
    } const cases[] = {
        {Square, 0, 0.5f, 0.25f},
        {Square, std::nextafter(piAsFloat, 0.0f), 0.5f, 0.25f},
        {Square, piAsFloat, 0.5f, -0.25f},
        {Square, 6.2f, 0.5f, -0.25f},
        {Sine, static_cast<float>(pi / 2), 1.3f, 0x1.999998p-4f},       // 0.1
        {Sine, static_cast<float>(3 * pi / 2), 2.6f, -0x1.999998p-3f},  // -0.2
        // The sine is rounded to single precision before the level scales it:
        // keeping it in double would give -0x1.63addep-6.
        {Sine, 5.5f, 0.4f, -0x1.63addcp-6f},
        {Sine, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Oscillator oscillator;
        setFields(oscillator, {c.waveform, Flat, 440, 1, 1, c.phase, c.level, 0});
        EXPECT_EQ(oscillatorSample(oscillator), c.expected)
            << "waveform " << c.waveform << " phase " << c.phase;
    }
}

// Thirteen voices at half of level 1 add up to 6.5, far beyond 1, so any clipping or scaling of
// the sum would show. Frequency 0 holds the phases still, leaving the left at 0 and the right at
// pi, where the square is negative. The level is already 1, so the first frame sounds as well.
TEST_F(MixerTest, SumsEveryVoiceUnclippedLeftAndRight) {
    for (Voice& voice : voices) {
        setFields(voice.left, {Square, Flat, 0, 1, 1, 0, 1, 0});
        setFields(voice.right, {Square, Flat, 0, 1, 1, piAsFloat, 1, 0});
    }

    const auto buffer = mix(2);

    EXPECT_EQ(buffer, (std::vector<float>{6.5f, -6.5f, 6.5f, -6.5f}));
}

TEST_F(MixerTest, LevelAfterOneFrameFollowsTheEnvelope) {
    struct Case {
        const char* name;
        int32_t envelope;
        float amplitude;
        float duration;
        float elapsed;
        float expectedLevel;
    } const cases[] = {
        {"flat", Flat, 0.7f, 1, 0.5f, 0.7f},
        // Worked in double: single-precision arithmetic gives 0x1.1eb5fp-1.
        {"decay", Decay, 0.8f, 1, 0.3f, 0x1.1eb5f2p-1f},
        // The square is rounded to single precision: kept in double it gives
        // 0x1.95cacp-16, all in single precision 0x1.96p-16.
        {"swell", Swell, 0.4f, 1.5f, 0, 0x1.960b62p-16f},
        {"unknown envelope keeps the level", 7, 0.9f, 1, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        setFields(voices[6].left,
                  {Sine, c.envelope, 440, c.amplitude, c.duration, 0, 0.3f, c.elapsed});
        mix(1);
        EXPECT_EQ(voices[6].left.level.get(), c.expectedLevel) << c.name;
        EXPECT_EQ(voices[6].left.elapsed.get(), static_cast<float>(c.elapsed + frameSeconds))
            << c.name;
    }
}

TEST_F(MixerTest, DecayFallsInAStraightLineOverItsDuration) {
    const int noteFrames = 441;  // 0.01 s
    setFields(voices[5].left, {Square, Decay, 0, 1, 0.01f, 0, 0, 0});

    const auto buffer = mix(512);

    for (int frame = 1; frame < noteFrames; ++frame) {
        // Frame 0 is left out because a new note's first sample is silent. Frame 100, for example,
        // should be 0.5 × (1 − 100 / 441), about 0.387.
        ASSERT_NEAR(buffer[2 * frame], 0.5 * (1 - frame / double(noteFrames)), 1e-5) << frame;
    }
    // Elapsed is a float that gathers rounding error, so the note may or may not have ended by
    // this very frame. Either way the sample is close to 0; only from the next frame on must it be
    // exactly 0.
    EXPECT_NEAR(buffer[2 * noteFrames], 0, 1e-5);
    for (int frame = noteFrames + 1; frame < 512; ++frame) {
        ASSERT_EQ(buffer[2 * frame], 0.0f) << frame;
    }
    EXPECT_EQ(voices[5].left.amplitude.get(), 0.0f);
}

TEST_F(MixerTest, SwellRisesToItsPeakAtTheMiddleAndFallsBack) {
    const int noteFrames = 882;  // 0.02 s
    setFields(voices[7].right, {Square, Swell, 0, 1, 0.02f, 0, 0, 0});

    const auto buffer = mix(1024);
    std::vector<float> right;
    for (int frame = 0; frame < 1024; ++frame) {
        right.push_back(buffer[2 * frame + 1]);
    }

    const auto peak = std::max_element(right.begin(), right.end());
    // The middle of 882 frames is frame 441. One frame of slack allows for rounding in the clock,
    // as the curve is almost flat there.
    EXPECT_NEAR(peak - right.begin(), noteFrames / 2, 1);
    EXPECT_NEAR(*peak, 0.5, 1e-5);
    EXPECT_LT(right[1], 0.005);
    // Compares frames the same distance either side of the middle, from 440 and 442 out to 2 and
    // 880.
    for (int offset = 1; offset < noteFrames / 2 - 1; ++offset) {
        ASSERT_NEAR(right[noteFrames / 2 - offset], right[noteFrames / 2 + offset], 1e-4) << offset;
    }
    EXPECT_LT(right[noteFrames - 1], 0.005);
    EXPECT_EQ(right[noteFrames + 1], 0.0f);
    EXPECT_EQ(voices[7].right.amplitude.get(), 0.0f);
}

TEST_F(MixerTest, PhaseWrapsOnceAFrameWhateverTheFrequency) {
    struct Case {
        float phase;
        double step;
        double expected;
    } const cases[] = {
        {1.0f, 0.5, 1.5},
        {6.0f, 0.5, 6.5 - twoPi},
        {0.0f, 14.0, 14.0 - twoPi},  // still above 2 pi: no second wrap
    };
    for (const Case& c : cases) {
        // The inverse of the callback's step of 2π × frequency / 44100, so the table can be
        // written in radians: a step of 0.5 needs about 3509 Hz.
        const float frequency = static_cast<float>(c.step / twoPi * 44100);
        setFields(voices[1].left, {Sine, Flat, frequency, 0.5f, 1, c.phase, 0, 0});
        mix(1);
        EXPECT_NEAR(voices[1].left.phase.get(), c.expected, 1e-5) << c.phase << " + " << c.step;
    }
}

TEST_F(MixerTest, PhaseStepIsWorkedInDoublePrecision) {
    // 440 Hz × 5/6; single-precision arithmetic would give 0x1.0d5faep+0.
    setFields(voices[1].left, {Sine, Flat, 0x1.6eaaaap+8f, 0.5f, 1, 1.0f, 0, 0});
    mix(1);
    // Must stay an exact comparison: the single-precision result is the very next float, and a
    // tolerance would accept both.
    EXPECT_EQ(voices[1].left.phase.get(), 0x1.0d5facp+0f);
}

// Idleness is decided for a voice as a whole. The right oscillator has amplitude 0 and stays
// silent, but its clock and phase run on because the left one sounds: ten frames at 880 Hz take
// its phase from 1 to about 2.254.
TEST_F(MixerTest, OneSoundingOscillatorAdvancesBothOfItsVoice) {
    setFields(voices[4].left, {Sine, Flat, 440, 0.5f, 1, 0, 0, 0});
    setFields(voices[4].right, {Square, Decay, 880, 0, 1, 1.0f, 0, 0});

    const auto buffer = mix(10);

    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_EQ(buffer[2 * frame + 1], 0.0f);
    }
    const OscillatorFields idle = fieldsOf(voices[4].right);
    EXPECT_NEAR(idle.elapsed, 10 * frameSeconds, 1e-9);
    EXPECT_NEAR(idle.phase, 1.0 + 10 * 880 * twoPi * frameSeconds, 1e-5);
    EXPECT_EQ(idle.amplitude, 0.0f);
    EXPECT_EQ(idle.level, 0.0f);
    EXPECT_NEAR(voices[4].left.elapsed.get(), 10 * frameSeconds, 1e-9);
}

TEST_F(MixerTest, AfterAStreamErrorWritesNothingAndReportsEachBuffer) {
    setFields(voices[0].left, {Sine, Flat, 440, 0.5f, 1, 1.0f, 0.5f, 0.1f});
    const auto before = tableFields();
    audioError.set(paInternalError);
    // 99 is a value the mixer would not produce here, so even zeros written to the buffer would be
    // noticed. The 512 samples are 256 frames of two channels.
    std::vector<float> buffer(512, 99.0f);

    testing::internal::CaptureStderr();
    const int result = audioCallback(nullptr, buffer.data(), 256, nullptr, 0, voices);
    const std::string errors = testing::internal::GetCapturedStderr();

    // paContinue keeps PortAudio calling, so the error is reported again for each buffer and the
    // stream is not stopped from here.
    EXPECT_EQ(result, paContinue);
    EXPECT_EQ(errors, std::string("PortAudio error: ") + Pa_GetErrorText(paInternalError) + "\n");
    EXPECT_EQ(buffer, std::vector<float>(512, 99.0f));
    EXPECT_EQ(tableFields(), before);
}

}  // namespace
