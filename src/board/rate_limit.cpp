// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/rate_limit.h"

namespace {

constexpr std::chrono::seconds minute{60};
// Past this many addresses, those whose minute is over are forgotten.
constexpr std::size_t addressesKept = 10000;

}  // namespace

int RateLimit::secondsToWait(const std::string& address, Clock::time_point now) {
    const std::lock_guard<std::mutex> hold(turn);
    if (minutes.size() > addressesKept) {
        for (auto entry = minutes.begin(); entry != minutes.end();) {
            entry = now - entry->second.start >= minute ? minutes.erase(entry) : std::next(entry);
        }
    }
    Minute& current = minutes[address];
    if (current.requests == 0 || now - current.start >= minute) {
        current = {now, 0};
    }
    if (current.requests >= perMinute) {
        const auto left = std::chrono::ceil<std::chrono::seconds>(current.start + minute - now);
        return static_cast<int>(std::max<int64_t>(left.count(), 1));
    }
    ++current.requests;
    return 0;
}
