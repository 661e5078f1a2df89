// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field/field.h"
#include "score/score.h"

void Field::resolve() {
    rowclear();
    colorclear();
    if (!chaining && !sweeping) {
        // At rest: the whole chain's points are banked in one go.
        if (chainCount != 0) {
            getScore(false)->commit();
        }
        chainCount = 0;
    } else if (chaining) {
        chunk();
    }
}

// Each clear of a chain raises the multiplier by more than the one before.
void Field::countClearInChain() {
    getScore(false)->addMultiplier(multiplierChain, chainCount);
    ++chainCount;
}
