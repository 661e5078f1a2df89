// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// The soak's audio thread. The real callback mixes the real voice table on a
// second thread while the game thread writes notes into it, as PortAudio's
// thread does, and every sample is checked right there: finite, and no
// louder than the voices can add up to. The thread mixes in step with the
// game, about 41 ms of sound for every frame played, and waits when it is
// ahead. The first broken sample is handed to the game thread through
// lock-free atomics; the audio side allocates nothing and takes no lock.
class AudioWatch {
  public:
    // Marks the audio started, so that the game writes its notes into the
    // voice table without opening a stream, then starts the thread.
    AudioWatch();
    // Stops the thread and waits for it.
    ~AudioWatch();
    AudioWatch(const AudioWatch&) = delete;
    AudioWatch& operator=(const AudioWatch&) = delete;

    // Game thread, after each frame: another frame's worth of sound may be mixed.
    void frameDone();
    // Game thread: the first broken sample, described; empty while every
    // sample has been sound.
    std::string fault() const;
    uint64_t buffersMixed() const { return buffers.load(std::memory_order_relaxed); }
    // The largest magnitude of any sample so far.
    float loudest() const { return peak.load(std::memory_order_relaxed); }

  private:
    void mixAlong();
    void inspect(const float* samples, unsigned long count);

    const double bound[2];
    std::atomic<bool> stopping{false};
    std::atomic<uint64_t> framesAllowed{0};
    std::atomic<uint64_t> buffers{0};
    std::atomic<float> peak{0};
    std::atomic<bool> broken{false};
    std::atomic<float> brokenSample{0};
    std::atomic<int> brokenChannel{0};
    std::atomic<uint64_t> brokenBuffer{0};
    std::thread thread;  // last, so that everything it touches exists first
};
