// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

struct ScoreCall {
    int call;  // scoreCallBonus or scoreCallMultiplier
    int32_t kind;
    int32_t n;
};

bool operator==(const ScoreCall& a, const ScoreCall& b);
std::ostream& operator<<(std::ostream& out, const ScoreCall& call);

// Shorthands for expected calls.
ScoreCall bonus(int32_t kind, int32_t n);
ScoreCall multiplier(int32_t kind, int32_t n);

// Records every addBonus and addMultiplier call while it lives.
class ScoreRecorder {
  public:
    ScoreRecorder();
    ~ScoreRecorder();
    ScoreRecorder(const ScoreRecorder&) = delete;
    ScoreRecorder& operator=(const ScoreRecorder&) = delete;

    const std::vector<ScoreCall>& calls() const;
    void clear();
};
