// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for tests that drive the voice table directly: read and write an
// oscillator's eight fields as one value, clear the table, run the callback
// from the state it has at start-up.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "audio/mixer.h"
#include "audio/stream.h"
#include "audio/voices.h"
#include "platform/desktop/portaudio_output.h"

struct OscillatorFields {
    int32_t waveform;
    int32_t envelope;
    float frequency;
    float amplitude;
    float duration;
    float phase;
    float level;
    float elapsed;
};

// Bit for bit, so that -0 against +0 or a rounding step shows as a change.
inline bool operator==(const OscillatorFields& a, const OscillatorFields& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::ostream& operator<<(std::ostream& out, const OscillatorFields& f) {
    return out << "{waveform " << f.waveform << ", envelope " << f.envelope << ", frequency "
               << f.frequency << ", amplitude " << f.amplitude << ", duration " << f.duration
               << ", phase " << f.phase << ", level " << f.level << ", elapsed " << f.elapsed
               << "}";
}

inline OscillatorFields fieldsOf(const Oscillator& oscillator) {
    return {oscillator.waveform.get(),  oscillator.envelope.get(), oscillator.frequency.get(),
            oscillator.amplitude.get(), oscillator.duration.get(), oscillator.phase.get(),
            oscillator.level.get(),     oscillator.elapsed.get()};
}

inline void setFields(Oscillator& oscillator, const OscillatorFields& fields) {
    oscillator.waveform.set(fields.waveform);
    oscillator.envelope.set(fields.envelope);
    oscillator.frequency.set(fields.frequency);
    oscillator.amplitude.set(fields.amplitude);
    oscillator.duration.set(fields.duration);
    oscillator.phase.set(fields.phase);
    oscillator.level.set(fields.level);
    oscillator.elapsed.set(fields.elapsed);
}

// Left then right of every voice, in table order.
inline std::vector<OscillatorFields> tableFields(const Voice* table = voices) {
    std::vector<OscillatorFields> fields;
    for (int index = 0; index < voiceCount; ++index) {
        fields.push_back(fieldsOf(table[index].left));
        fields.push_back(fieldsOf(table[index].right));
    }
    return fields;
}

// Every field of every voice back to 0, as at start-up.
inline void clearVoices() {
    for (Voice& voice : voices) {
        setFields(voice.left, {});
        setFields(voice.right, {});
    }
}

// Before and after each test: the stream filled by the synthesizer, the
// table cleared, no stream error, the game not muted, and the callback's
// fade as at start-up.
class CallbackTest : public testing::Test {
  protected:
    void SetUp() override { startAfresh(); }
    void TearDown() override { startAfresh(); }

  private:
    static void startAfresh() {
        streamSource = synthesizerSource;
        clearVoices();
        audioError.set(0);
        setMuted(false);
        restartMuteFade();
    }
};

// Runs the callback once for frameCount frames and returns the interleaved
// buffer, which starts out filled with a value the callback never writes.
inline std::vector<float> mix(unsigned long frameCount) {
    std::vector<float> buffer(2 * frameCount, 99.0f);
    EXPECT_EQ(audioCallback(nullptr, buffer.data(), frameCount, nullptr, 0, voices), paContinue);
    return buffer;
}
