// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The callback against the plain mixing of the rules, on two voice tables set
// alike: random notes of every waveform and envelope, notes that end within a
// buffer, amplitudes that cancel, phases outside the turn, frequencies far out
// of hearing, new notes written between buffers, buffers of any length; and a
// table of voices set up for the moments the callback handles apart. Samples
// and every field of every voice must agree bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "audio/stream.h"
#include "audio/voice_table.h"
#include "platform/desktop/portaudio_output.h"
#include "support/reference_mixer.h"

namespace {

constexpr double frameSeconds = 1.0 / 44100;
constexpr float infinity = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

class NoteDealer {
  public:
    explicit NoteDealer(unsigned seed) : dice(seed) {}

    // Leftovers of an earlier note, or a note sounding, about to start or
    // about to end within the next buffer or two.
    OscillatorFields deal() {
        OscillatorFields note{};
        note.waveform = pick(2);
        note.envelope = pick(4) == 3 ? 7 : pick(3);
        note.frequency = frequency();
        note.duration = static_cast<float>(frameSeconds * uniform(1, 600));
        note.elapsed = pick(3) == 0 ? 0.0f : uniform(0, note.duration);
        note.phase = phase();
        note.level = pick(20) == 0 ? nan : uniform(-0.2f, 0.8f);
        note.amplitude = pick(3) == 0 ? 0.0f : uniform(-0.1f, 1);
        return note;
    }

    // Amplitudes that the idle test must weigh exactly.
    void cancel(OscillatorFields& left, OscillatorFields& right) {
        const float cases[][2] = {{0.5f, -0.5f},         {-0.0f, 0.0f},         {-0.0f, -0.0f},
                                  {infinity, -infinity}, {1e-30f, -1e-30f},     {nan, 0.0f},
                                  {0.0f, nan},           {-infinity, infinity}, {0.0f, -0.0f}};
        const auto& pair = cases[pick(9)];
        left.amplitude = pair[0];
        right.amplitude = pair[1];
    }

    unsigned long frames() {
        const unsigned long lengths[] = {0, 1, 2, 7, 100, 255, 256, 256, 256, 257, 600, 1000};
        return lengths[pick(12)];
    }

    int pick(int sides) { return static_cast<int>(dice() % sides); }

  private:
    float uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(dice);
    }

    float frequency() {
        switch (pick(12)) {
            case 0:
                return 0.0f;
            case 1:
                return -uniform(20, 5000);
            case 2:
                return uniform(1e5f, 1e30f);
            case 3:
                return 22050.0f;  // half a turn a frame
            default:
                return uniform(20, 5000);
        }
    }

    float phase() {
        switch (pick(12)) {
            case 0:
                return 3.1415927f;
            case 1:
                return 6.2831855f;  // the float nearest 2π, just above it
            case 2:
                return uniform(6.3f, 100.0f);
            case 3:
                return -uniform(0, 10);
            case 4:
                return -0.0f;
            default:
                return uniform(0, 6.2831853f);
        }
    }

    std::minstd_rand dice;
};

// Bit for bit, except that any NaN matches any other: the compiler may swap
// the operands of a product or a sum, and the processor then passes on the
// other operand's NaN; which NaN comes out is no part of the rules.
bool sameValue(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool sameFields(const OscillatorFields& a, const OscillatorFields& b) {
    return a.waveform == b.waveform && a.envelope == b.envelope &&
           sameValue(a.frequency, b.frequency) && sameValue(a.amplitude, b.amplitude) &&
           sameValue(a.duration, b.duration) && sameValue(a.phase, b.phase) &&
           sameValue(a.level, b.level) && sameValue(a.elapsed, b.elapsed);
}

// Holds every oscillator of the two tables against each other.
void expectSameTables(const Voice* game, const Voice* reference) {
    for (int index = 0; index < voiceCount; ++index) {
        const OscillatorFields found[] = {fieldsOf(game[index].left), fieldsOf(game[index].right)};
        const OscillatorFields wanted[] = {fieldsOf(reference[index].left),
                                           fieldsOf(reference[index].right)};
        for (int side = 0; side < 2; ++side) {
            EXPECT_TRUE(sameFields(found[side], wanted[side]))
                << "voice " << index << (side == 0 ? " left " : " right ") << found[side]
                << ", the rules give " << wanted[side];
        }
    }
}

void setVoice(Voice* game, Voice* reference, int index, const OscillatorFields& left,
              const OscillatorFields& right) {
    setFields(game[index].left, left);
    setFields(game[index].right, right);
    setFields(reference[index].left, left);
    setFields(reference[index].right, right);
}

// Runs the callback and the plain mixing for frames frames on their tables and
// holds the samples and the tables against each other.
void expectSameMix(Voice* game, Voice* reference, unsigned long frames) {
    std::vector<float> found(2 * frames, 99.0f);
    std::vector<float> wanted(2 * frames, 99.0f);
    audioCallback(nullptr, found.data(), frames, nullptr, 0, game);
    referenceMix(reference, wanted.data(), frames);
    const auto first = std::mismatch(found.begin(), found.end(), wanted.begin(), sameValue);
    EXPECT_TRUE(first.first == found.end())
        << "sample " << (first.first - found.begin()) << " is " << std::hexfloat << *first.first
        << ", the rules give " << *first.second;
    expectSameTables(game, reference);
}

class MixerReference : public CallbackTest {};

TEST_F(MixerReference, CallbackMixesBitForBitAsThePlainRules) {
    NoteDealer dealer(3);
    for (int trial = 0; trial < 300; ++trial) {
        Voice game[voiceCount];
        Voice reference[voiceCount];
        for (int buffer = 0; buffer < 8; ++buffer) {
            for (int index = 0; index < voiceCount; ++index) {
                if (buffer > 0 && dealer.pick(4) != 0) {
                    continue;  // the voice plays on as the last buffer left it
                }
                OscillatorFields left = dealer.deal();
                OscillatorFields right = dealer.deal();
                if (dealer.pick(6) == 0) {
                    dealer.cancel(left, right);
                }
                setVoice(game, reference, index, left, right);
            }
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", buffer " << buffer);
            expectSameMix(game, reference, dealer.frames());
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Seconds that make a note end after the given number of frames' steps.
float endsAfter(int frames) {
    return static_cast<float>((frames - 0.5) * frameSeconds);
}

TEST_F(MixerReference, VoicesAtTheMomentsTheCallbackHandlesApart) {
    struct Case {
        const char* name;
        OscillatorFields left;
        OscillatorFields right;
        unsigned long frames;
    } const cases[] = {
        {"a note ends mid-buffer and the voice falls idle",
         {Sine, Decay, 440, 0.8f, endsAfter(100), 1.0f, 0.5f, 0},
         {Sine, Flat, 0, 0, 1, 0, 0, 0},
         256},
        {"the right note ends, the left sounds on",
         {Square, Flat, 330, 0.3f, 1, 2.0f, 0.3f, 0},
         {Sine, Swell, 660, 0.4f, endsAfter(37), 0, 0, 0},
         256},
        {"both end in the same frame",
         {Sine, Flat, 100, 0.5f, endsAfter(50), 0, 0.5f, 0},
         {Square, Decay, 200, 0.5f, endsAfter(50), 0, 0, 0},
         256},
        {"an ended note and a -0 amplitude leave the voice idle",
         {Sine, Flat, 440, 0.5f, endsAfter(10), 0, 0, 0},
         {Sine, Flat, 440, -0.0f, 1, 0, 0, 0},
         256},
        {"notes of one frame end again and again under a sounding voice",
         {Square, Decay, 1000, 0.9f, endsAfter(1), 0, 0, 0},
         {Sine, Flat, 50, 0.2f, 10, 0, 0, 0},
         256},
        {"a note ends in the second chunk of a long buffer",
         {Sine, Swell, 523, 0.6f, endsAfter(400), 0, 0, 0},
         {Sine, Swell, 528, 0.6f, 1, 0, 0, 0},
         1000},
        {"an unknown envelope with a level below zero ends at once",
         {Sine, 9, 440, 0.5f, 1, 0, -0.25f, 0},
         {Square, -1, 440, 0.5f, 1, 0, 0.25f, 0},
         64},
        {"the clock already past the duration",
         {Sine, Flat, 440, 0.5f, 0.01f, 0, 0.5f, 0.02f},
         {Sine, Flat, 440, 0.5f, 1, 0, 0.5f, 0},
         16},
        {"phases at and beyond 2π and below 0",
         {Sine, Flat, 440, 0.5f, 1, 6.2831855f, 0.5f, 0},
         {Sine, Flat, -440, 0.5f, 1, -3.0f, 0.5f, 0},
         256},
        {"frequencies far out of hearing",
         {Sine, Flat, 1e30f, 0.5f, 1, 1.0f, 0.5f, 0},
         {Square, Flat, infinity, 0.5f, 1, 1.0f, 0.5f, 0},
         32},
        {"a NaN amplitude",
         {Sine, Decay, 440, nan, 1, 1.0f, 0.5f, 0},
         {Sine, Swell, 440, 0.5f, 1, 1.0f, nan, 0},
         32},
        {"no frames at all",
         {Sine, Flat, 440, 0.5f, 1, 1.0f, 0.5f, 0},
         {Sine, Flat, 440, 0.5f, 1, 1.0f, 0.5f, 0},
         0},
        {"one frame",
         {Sine, Decay, 440, 0.5f, endsAfter(1), 1.0f, 0.5f, 0},
         {Square, Flat, 440, 0.5f, 1, 1.0f, 0.5f, 0},
         1},
    };
    // Beside a voice that sounds throughout, before it or after it, so that
    // the sums carry on; and last in the table.
    const OscillatorFields steady{Sine, Flat, 220, 0.25f, 10, 0.5f, 0.25f, 0};
    const struct Placement {
        int steadyVoice;
        int voice;
    } placements[] = {{4, 5}, {9, 8}, {11, 12}};
    for (const Case& c : cases) {
        for (const Placement& placement : placements) {
            SCOPED_TRACE(testing::Message() << c.name << ", voice " << placement.voice);
            Voice game[voiceCount];
            Voice reference[voiceCount];
            setVoice(game, reference, placement.steadyVoice, steady, steady);
            setVoice(game, reference, placement.voice, c.left, c.right);
            expectSameMix(game, reference, c.frames);
            expectSameMix(game, reference, c.frames);
        }
    }
}

}  // namespace
