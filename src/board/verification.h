// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "board/verdict.h"

// What one verification may take.
struct VerificationLimits {
    // An hour of play is 87,805 frames: a recording of up to eleven hours.
    uint64_t frames = 1000000;
    // A replay runs some 100,000 frames a second of one core; the bound
    // leaves room for a machine busy with other replays.
    std::chrono::milliseconds time{30000};
};

// Replays a recording and judges it (checkRecordingHere) in a child process
// of its own, since the game keeps its state in globals: any number of
// verifications may run at once, from any thread, and the game's state in
// the calling process is never touched. A child that crashes, or outlasts
// `limits.time` and is killed, is a refusal saying so.
Verdict verifyRecording(const std::string& bytes, const VerificationLimits& limits);
