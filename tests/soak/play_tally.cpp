// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/play_tally.h"

#include <algorithm>

#include "audio/sound.h"
#include "score/score.h"

FrameEvents PlayTally::takeFrame() {
    FrameEvents frame;
    for (const ScoreCall& call : scoreCalls.calls()) {
        if (call.call == scoreCallBonus && call.kind == bonusRows) {
            ++counted.rowSweeps;
            counted.rowsSwept += static_cast<uint64_t>(call.n);
        } else if (call.call == scoreCallBonus && call.kind == bonusGroup) {
            ++counted.colorGroups;
        } else if (call.call == scoreCallMultiplier && call.kind == multiplierChain) {
            // A clear with n clears before it in the same chain raises the
            // multiplier with n: the second clear of every chain brings n = 1.
            ++counted.clears;
            ++frame.clears;
            counted.chains += call.n == 1 ? 1 : 0;
            counted.longestChain = std::max(counted.longestChain, call.n + 1);
        }
    }
    for (const SoundRequest& request : sounds.requests()) {
        if (request.kind == soundShatter) {
            ++counted.shatters;
            ++frame.shatters;
        }
    }
    scoreCalls.clear();
    sounds.clear();
    return frame;
}
