// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "support/scratch_dir.h"

// What the game plays, captured through ALSA: the home directory's .asoundrc
// makes the default device write raw samples into a named pipe there, and a
// reader thread drains the pipe at the real-time rate, which is what paces the
// game's stream. Run the game with HOME set to that directory. The first
// seconds are kept in memory; the rest is read and dropped, so the stream keeps
// running until the game quits. Made while the game runs, the capture is a
// device appearing. Destroy the capture after the game has ended.
class AlsaCapture {
  public:
    static constexpr int sampleRate = 44100;

    AlsaCapture(const ScratchDir& home, double keepSeconds);
    ~AlsaCapture();
    AlsaCapture(const AlsaCapture&) = delete;
    AlsaCapture& operator=(const AlsaCapture&) = delete;

    // Waits until every frame to be kept has arrived.
    bool waitUntilFull(std::chrono::milliseconds timeout) const;

    // The frames kept so far, interleaved left then right.
    std::vector<float> samples() const;

    // When the game's first bytes arrived, once they have.
    std::optional<std::chrono::steady_clock::time_point> firstBytes() const;

  private:
    void readPaced();

    std::size_t keepFloats;
    int fd = -1;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<float> kept;
    std::optional<std::chrono::steady_clock::time_point> arrival;
    std::thread reader;
};
