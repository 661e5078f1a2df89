// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A game a replay finished, lost or quit by its player, with the points it
// banked in the replay and its length.
struct VerifiedGame {
    bool lost = false;
    int32_t points = 0;
    uint64_t frames = 0;
};

// What the replay of a recording decided: refused, with one line saying why,
// or the games it holds.
struct Verdict {
    std::string refusal;
    std::vector<VerifiedGame> games;

    bool refused() const { return !refusal.empty(); }
};

// A verdict as lines of text, to pass from the process that replayed it.
std::string verdictText(const Verdict& verdict);
// Nullopt unless the text is a whole verdict as verdictText writes it.
std::optional<Verdict> readVerdict(const std::string& text);
