// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Muting and unmuting in the middle of notes, the callback driven buffer by
// buffer beside a twin table that the plain rules mix and that is never
// muted. The voices must move on bit for bit as the twin's; within
// muteFadeFrames of each switch the output must be exact silence or exactly
// the twin's samples; and no step between neighbouring samples may be larger
// than the music's own largest, plus, on a level that never moves, what the
// fade's steepest slope allows.

#include "audio/mute_fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/stream.h"
#include "audio/voice_table.h"
#include "platform/desktop/portaudio_output.h"
#include "support/reference_mixer.h"

namespace {

constexpr int stereo = 2;
constexpr int noteVoice = 3;

// On the left a level that never moves (a square at 0 Hz holds its phase, and
// so its half level), whose every step is the fade's own; on the right, half
// way through its note, a sine at the pitch of the bass's lowest note, the
// slowest wave the music plays.
const OscillatorFields steadyNote{Square, Flat, 0, 0.6f, 10, 0, 0.6f, 0};
const OscillatorFields bassNote{Sine, Decay, 73.33f, 0.8f, 1.5f, 1.0f, 0.64f, 0.3f};

// The fade's steepest change of level from one frame to the next.
constexpr double steepestFadeStep = 1.5 / muteFadeFrames;

// Buffers with the mute flag set alike, one after another.
struct Stretch {
    bool muted;
    std::vector<unsigned long> buffers;  // frames in each
};

std::vector<unsigned long> oneFrameBuffers(int count) {
    return std::vector<unsigned long>(count, 1);
}

// Both streams, end to end, and the frame each stretch starts at.
struct Played {
    std::vector<float> heard;
    std::vector<float> aloud;
    std::vector<std::size_t> stretchStarts;
};

class MuteFadeTest : public CallbackTest {
  protected:
    // Plays the stretches on the game's table and, never muted, on the twin;
    // the two tables must agree after every buffer.
    Played play(const std::vector<Stretch>& stretches) {
        Voice twin[voiceCount];
        for (Voice* table : {voices, twin}) {
            setFields(table[noteVoice].left, steadyNote);
            setFields(table[noteVoice].right, bassNote);
        }
        Played played;
        for (const Stretch& stretch : stretches) {
            played.stretchStarts.push_back(played.heard.size() / stereo);
            setMuted(stretch.muted);
            for (unsigned long frames : stretch.buffers) {
                std::vector<float> heard(stereo * frames, 99.0f);
                std::vector<float> aloud(stereo * frames, 99.0f);
                audioCallback(nullptr, heard.data(), frames, nullptr, 0, voices);
                referenceMix(twin, aloud.data(), frames);
                EXPECT_EQ(tableFields(), tableFields(twin))
                    << "after the buffer ending at frame " << played.heard.size() / stereo + frames;
                played.heard.insert(played.heard.end(), heard.begin(), heard.end());
                played.aloud.insert(played.aloud.end(), aloud.begin(), aloud.end());
            }
        }
        return played;
    }
};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double largestStep(const std::vector<float>& samples, int channel) {
    double largest = 0;
    for (std::size_t at = stereo + channel; at < samples.size(); at += stereo) {
        largest = std::max(largest, std::abs(double(samples[at]) - samples[at - stereo]));
    }
    return largest;
}

double peak(const std::vector<float>& samples, int channel) {
    double largest = 0;
    for (std::size_t at = channel; at < samples.size(); at += stereo) {
        largest = std::max(largest, std::abs(double(samples[at])));
    }
    return largest;
}

// Each stretch is settled from its first frame if it is the first, else once
// a whole fade has had time: exact zeros while muted, the twin's samples bit
// for bit while not.
void expectSettled(const std::vector<Stretch>& stretches, const Played& played) {
    for (std::size_t index = 0; index < stretches.size(); ++index) {
        const std::size_t start = played.stretchStarts[index];
        const std::size_t end = index + 1 < stretches.size() ? played.stretchStarts[index + 1]
                                                             : played.heard.size() / stereo;
        const std::size_t settled = index == 0 ? start : start + muteFadeFrames - 1;
        for (std::size_t at = stereo * settled; at < stereo * end; ++at) {
            const float wanted = stretches[index].muted ? 0.0f : played.aloud[at];
            ASSERT_TRUE(sameBits(played.heard[at], wanted))
                << "frame " << at / stereo << " of the stretch from " << start << ": "
                << std::hexfloat << played.heard[at] << ", settled is " << wanted;
        }
    }
}

// Never louder than aloud. On the steady level no step beyond the fade's
// steepest at that level; on the bass, none beyond the bass's own largest.
void expectGentleSteps(const Played& played) {
    const double allowance[stereo] = {steepestFadeStep * peak(played.aloud, 0), 0};
    for (int channel = 0; channel < stereo; ++channel) {
        const double allowed = largestStep(played.aloud, channel) + allowance[channel] + 1e-6;
        for (std::size_t at = channel; at < played.heard.size(); at += stereo) {
            ASSERT_LE(std::abs(played.heard[at]), std::abs(played.aloud[at]))
                << "channel " << channel << ", frame " << at / stereo;
            if (at >= stereo) {
                ASSERT_LE(std::abs(double(played.heard[at]) - played.heard[at - stereo]), allowed)
                    << "channel " << channel << ", frame " << at / stereo;
            }
        }
    }
}

TEST_F(MuteFadeTest, SwitchesFadeTheStreamWhileTheVoicesMoveOnAsAloud) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
    } const cases[] = {
        {"never muted, buffers of any length", {{false, {256, 7, 1, 0, 1000, 255}}}},
        {"started muted, silent throughout", {{true, {256, 1000, 3}}}},
        {"muted mid-note", {{false, {300}}, {true, {100, 1, 255, 300}}}},
        {"unmuted mid-note", {{true, {256, 256}}, {false, {7, 256, 600}}}},
        {"muted and unmuted again, long buffers", {{true, {100}}, {false, {1000}}, {true, {1000}}}},
        {"unmuted again inside the fade out",
         {{false, {256}}, {true, {100}}, {false, {37, 63, 400}}}},
        {"muted again inside the fade in", {{true, {256}}, {false, {130}}, {true, {20, 500}}}},
        {"switched back and forth every frame",
         {{false, {256}}, {true, {1}}, {false, {1}}, {true, {1}}, {false, {2}}, {true, {400}}}},
        {"a fade over buffers of one frame", {{true, {10}}, {false, oneFrameBuffers(300)}}},
        {"muted for a buffer of no frames", {{false, {256}}, {true, {0}}, {false, {0, 256}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartMuteFade();
        const Played played = play(c.stretches);
        expectSettled(c.stretches, played);
        expectGentleSteps(played);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
