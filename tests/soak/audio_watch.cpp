// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/audio_watch.h"

#include <array>
#include <chrono>
#include <cmath>
#include <sstream>

#include "audio/mixer.h"
#include "audio/stream.h"
#include "audio/voices.h"
#include "platform/desktop/portaudio_output.h"
#include "soak/sample_bound.h"

namespace {

// 41 ms at 44100 frames a second.
constexpr uint64_t audioFramesPerGameFrame = 1808;
// Single-precision rounding of thirteen voices' sums.
constexpr double roundingSlack = 1e-5;

}  // namespace

// The bounds are widened by a relative 1e-5, so rounding alone does not count as a fault. All the
// settings come before the thread starts, which makes them visible to it.
AudioWatch::AudioWatch()
    : bound{loudestSample(0) * (1 + roundingSlack), loudestSample(1) * (1 + roundingSlack)} {
    audioStarted = true;
    audioError.set(0);
    streamSource = synthesizerSource;
    thread = std::thread([this] { mixAlong(); });
}

AudioWatch::~AudioWatch() {
    stopping.store(true);
    // Destroying a thread that is still joinable would end the program.
    thread.join();
}

void AudioWatch::frameDone() {
    framesAllowed.fetch_add(audioFramesPerGameFrame, std::memory_order_relaxed);
}

// The count is in frames, each two samples, and may overshoot the allowance by less than a buffer.
// With buffers of 256 frames, 1808 allowed frames would take eight buffers (2048), and the next
// 1808 only seven more.
void AudioWatch::mixAlong() {
    std::array<float, 2 * framesPerBuffer> buffer{};
    uint64_t mixed = 0;
    while (!stopping.load(std::memory_order_relaxed)) {
        if (mixed >= framesAllowed.load(std::memory_order_relaxed)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        audioCallback(nullptr, buffer.data(), framesPerBuffer, nullptr, 0, voices);
        inspect(buffer.data(), buffer.size());
        mixed += framesPerBuffer;
        buffers.fetch_add(1, std::memory_order_relaxed);
    }
}

// Runs on the audio thread after every buffer: arithmetic and atomics only.
void AudioWatch::inspect(const float* samples, unsigned long count) {
    float loudestHere = peak.load(std::memory_order_relaxed);
    for (unsigned long index = 0; index < count; ++index) {
        const float magnitude = std::fabs(samples[index]);
        const int channel = static_cast<int>(index % 2);
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // caught too.
        if (!(magnitude <= bound[channel]) && !broken.load(std::memory_order_relaxed)) {
            brokenSample.store(samples[index], std::memory_order_relaxed);
            brokenChannel.store(channel, std::memory_order_relaxed);
            brokenBuffer.store(buffers.load(std::memory_order_relaxed), std::memory_order_relaxed);
            // Stored last, with release: a reader that sees the flag with acquire also sees the
            // three details above.
            broken.store(true, std::memory_order_release);
        }
        if (magnitude > loudestHere) {
            loudestHere = magnitude;
        }
    }
    // A plain load and store are enough, as only the audio thread writes the peak.
    peak.store(loudestHere, std::memory_order_relaxed);
}

// Once the flag is set the details are never written again, so the relaxed loads all describe the
// same sample. Buffers are numbered from 0, because the count rises only after a buffer is
// inspected.
std::string AudioWatch::fault() const {
    if (!broken.load(std::memory_order_acquire)) {
        return "";
    }
    const int channel = brokenChannel.load(std::memory_order_relaxed);
    std::ostringstream text;
    text << "audio buffer " << brokenBuffer.load(std::memory_order_relaxed) << ": a "
         << (channel == 0 ? "left" : "right") << " sample of "
         << brokenSample.load(std::memory_order_relaxed) << " (the voices reach at most "
         << bound[channel] << ")";
    return text.str();
}
