// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>

// The synthesizer's voice table. The game thread writes notes into it
// (playSound, updateMusic) while the audio callback mixes it and advances each
// sounding oscillator's level, clock and phase. Nothing locks: every field is
// one 32-bit value read and written whole through a relaxed atomic, so neither
// thread ever waits for the other.

template <typename T>
class SharedField {
    static_assert(sizeof(T) == 4, "voice fields are 32-bit values");
    static_assert(std::atomic<T>::is_always_lock_free, "the audio thread must never wait");

  public:
    T get() const { return value.load(std::memory_order_relaxed); }
    void set(T newValue) { value.store(newValue, std::memory_order_relaxed); }
    // Writes newValue only if the field still holds exactly the bits of seen
    // (so -0 is not 0, and a NaN matches only its own bits); true if it did.
    // The look and the write are one step: a value the other thread writes
    // meanwhile is never overwritten.
    bool setIfUnchanged(T seen, T newValue) {
        return value.compare_exchange_strong(seen, newValue, std::memory_order_relaxed,
                                             std::memory_order_relaxed);
    }

  private:
    std::atomic<T> value{};
};

enum Waveform : int32_t { Sine = 0, Square = 1 };
enum Envelope : int32_t { Flat = 0, Decay = 1, Swell = 2 };

struct Oscillator {
    SharedField<int32_t> waveform;
    SharedField<int32_t> envelope;
    SharedField<float> frequency;  // hertz
    SharedField<float> amplitude;  // peak of the note; 0 means idle
    SharedField<float> duration;   // seconds
    SharedField<float> phase;      // radians, kept in [0, 2π)
    SharedField<float> level;      // amplitude shaped by the envelope
    SharedField<float> elapsed;    // seconds since the note began
};

struct Voice {
    Oscillator left;   // output channel 0
    Oscillator right;  // output channel 1
};

constexpr int voiceCount = 13;
constexpr int padVoice = 10;
constexpr int bassVoice = 12;  // bass on the left oscillator, pulse on the right

// Every field 0 at start; lives for the whole run.
extern Voice voices[voiceCount];
