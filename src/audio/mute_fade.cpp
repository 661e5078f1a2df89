// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/mute_fade.h"

#include <algorithm>

namespace {

// A smoothstep: its slope is 0 at both ends, so the fade adds nothing to the
// wave's own step where it leaves or reaches full level and the wave moves
// fastest; its steepest slope, in the middle, is 1.5 / muteFadeFrames.
float fadeLevel(int32_t framesFromSilence) {
    const float t = static_cast<float>(framesFromSilence) / muteFadeFrames;
    return t * t * (3 - 2 * t);
}

}  // namespace

void MuteFade::apply(float* samples, unsigned long frameCount, bool muted) {
    const int32_t target = muted ? 0 : muteFadeFrames;
    if (!started) {
        framesFromSilence = target;
        started = true;
    }
    unsigned long frame = 0;
    while (frame < frameCount && framesFromSilence != target) {
        framesFromSilence += muted ? -1 : 1;
        if (framesFromSilence == target) {
            break;  // this frame is at the end's level: left as mixed or silenced below
        }
        const float level = fadeLevel(framesFromSilence);
        samples[2 * frame] *= level;
        samples[2 * frame + 1] *= level;
        ++frame;
    }
    if (muted) {
        std::fill(samples + 2 * frame, samples + 2 * frameCount, 0.0f);
    }
}
