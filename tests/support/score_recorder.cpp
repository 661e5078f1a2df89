// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/score_recorder.h"

#include "score/score.h"

namespace {

// Score calls reach this list through a process-wide observer hook: constructing a ScoreRecorder
// empties the list and installs the hook, and destroying it removes the hook. List and hook are
// shared by all recorders, so only one should live at a time.
std::vector<ScoreCall> recorded;

void record(int call, int32_t kind, int32_t n) {
    recorded.push_back({call, kind, n});
}

}  // namespace

bool operator==(const ScoreCall& a, const ScoreCall& b) {
    return a.call == b.call && a.kind == b.kind && a.n == b.n;
}

std::ostream& operator<<(std::ostream& out, const ScoreCall& call) {
    return out << (call.call == scoreCallBonus ? "addBonus(" : "addMultiplier(") << call.kind
               << ", " << call.n << ")";
}

ScoreCall bonus(int32_t kind, int32_t n) {
    return {scoreCallBonus, kind, n};
}

ScoreCall multiplier(int32_t kind, int32_t n) {
    return {scoreCallMultiplier, kind, n};
}

ScoreRecorder::ScoreRecorder() {
    recorded.clear();
    setScoreObserver(record);
}

ScoreRecorder::~ScoreRecorder() {
    setScoreObserver(nullptr);
}

// The reference shows the shared list itself, so later calls appear in it and clear() empties it.
const std::vector<ScoreCall>& ScoreRecorder::calls() const {
    return recorded;
}

void ScoreRecorder::clear() {
    recorded.clear();
}
