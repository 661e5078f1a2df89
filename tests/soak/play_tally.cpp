#include "soak/play_tally.h"

#include <algorithm>

#include "audio/sound.h"
#include "score/score.h"

namespace {

PlayCounts counted;
FrameEvents frame;

// A clear with n clears before it in the same chain raises the multiplier
// with n: the second clear of every chain brings n = 1.
void countScoreCall(int call, int32_t kind, int32_t n) {
    if (call == scoreCallBonus && kind == bonusRows) {
        ++counted.rowSweeps;
        counted.rowsSwept += static_cast<uint64_t>(n);
    } else if (call == scoreCallBonus && kind == bonusGroup) {
        ++counted.colorGroups;
    } else if (call == scoreCallMultiplier && kind == multiplierChain) {
        ++counted.clears;
        ++frame.clears;
        counted.chains += n == 1 ? 1 : 0;
        counted.longestChain = std::max(counted.longestChain, n + 1);
    }
}

void countSound(int, int, int, int kind) {
    if (kind == soundShatter) {
        ++counted.shatters;
        ++frame.shatters;
    }
}

}  // namespace

PlayTally::PlayTally() {
    counted = {};
    frame = {};
    setScoreObserver(countScoreCall);
    setSoundObserver(countSound);
}

PlayTally::~PlayTally() {
    setScoreObserver(nullptr);
    setSoundObserver(nullptr);
}

const PlayCounts& PlayTally::counts() const {
    return counted;
}

FrameEvents PlayTally::takeFrame() {
    const FrameEvents events = frame;
    frame = {};
    return events;
}
