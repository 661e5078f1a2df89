// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

// Counts each address's requests in the minute that began with its first
// one; past the limit, the address waits for the next minute. Any thread.
class RateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimit(int perMinute) : perMinute(perMinute) {}

    // Zero if the address may ask now; otherwise the seconds until it may.
    int secondsToWait(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Minute {
        Clock::time_point start;
        int requests = 0;
    };

    int perMinute;
    std::mutex turn;
    std::map<std::string, Minute> minutes;
};
