// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

struct SoakSettings {
    uint32_t seed;
    uint64_t frames;
    uint64_t progressEvery;  // frames between progress lines, 0 for none
    std::string recording;   // the file to record the run into, empty for none
    // Keys no action is bound to (up to idleKeysAtMost), all pressed on one
    // frame and let go on the next: a hand resting on the keyboard, whose
    // presses the game ignores and a recording keeps, a few hundred bytes a
    // frame. 0 for none.
    uint32_t idleKeys = 0;
};

// The keyboard's world keys, which the game never binds.
constexpr uint32_t idleKeysAtMost = SDLK_WORLD_95 - SDLK_WORLD_0 + 1;

// Plays the real frame `frames` times from the seed, as the frame loop does
// but without sleeping, optionally recording the run for a replay, with the soak player at the keys
// and the audio mixed on a second thread, and checks the game after every frame. Writes its report
// to standard error. Returns 0 when every frame held, 1 at the first broken frame (the run stops
// there and says how to replay it), 2 when SDL or the window would not start or the recording could
// not be written. One run per process: the game's run-long state (sparks, music, the glow colour)
// would carry over into a second.
int playSoak(const SoakSettings& settings);
