// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/banked_score.h"

// Keeps the new total before judging it, so the next call compares with this frame: 300 then 200
// is a fault, 300 then 0 passes only when lost.
std::string BankedScoreCheck::afterFrame(int32_t total, bool lost) {
    const int32_t before = last;
    last = total;
    if (lost && total != 0) {
        return "the new game starts with " + std::to_string(total) + " points banked";
    }
    if (!lost && total < before) {
        return "the banked score went down from " + std::to_string(before) + " to " +
               std::to_string(total);
    }
    return "";
}
