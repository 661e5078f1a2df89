// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

struct SoakSettings {
    uint32_t seed;
    uint64_t frames;
    uint64_t progressEvery;  // frames between progress lines, 0 for none
    std::string recording;   // the file to record the run into, empty for none
};

// Plays the real frame `frames` times from the seed, as the frame loop does
// but without sleeping, optionally recording the run for a replay, with the soak player at the keys
// and the audio mixed on a second thread, and checks the game after every frame. Writes its report
// to standard error. Returns 0 when every frame held, 1 at the first broken frame (the run stops
// there and says how to replay it), 2 when SDL or the window would not start or the recording could
// not be written. One run per process: the game's run-long state (sparks, music, the glow colour)
// would carry over into a second.
int playSoak(const SoakSettings& settings);
