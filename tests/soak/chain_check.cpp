// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/chain_check.h"

// Judges each frame's chain count against the previous frame's and words the first rule it breaks.
// It saves the new state first, so every return leaves it ready for the next call.
std::string ChainCheck::afterFrame(const Field& field, int clears, bool lost) {
    const int32_t before = lastCount;
    const bool cascadeBefore = wasChaining;
    lastCount = field.chainCount;
    wasChaining = field.chaining;
    if (lost) {
        return field.chainCount == 0 ? "" : "a new game starts in a chain";
    }
    // From a count of 2, one clear must give 3, while no clear may leave 2 or give 0.
    const bool followsClears = field.chainCount == before + clears;
    const bool banked = field.chainCount == 0 && clears == 0;
    if (!followsClears && !banked) {
        return "the chain count went from " + std::to_string(before) + " to " +
               std::to_string(field.chainCount) + " with " + std::to_string(clears) +
               " clears in the frame";
    }
    const bool atRest = !field.sweeping && !field.chaining;
    if (atRest && field.chainCount != 0 && !cascadeBefore && clears == 0) {
        return "the well was found at rest, yet the chain count stays " +
               std::to_string(field.chainCount);
    }
    return "";
}
