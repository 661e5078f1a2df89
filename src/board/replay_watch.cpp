// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/replay_watch.h"

#include "field/field.h"

uint64_t ReplayWatch::takeGameFrames() {
    const uint64_t gameFrames = frames - gameStartFrame;
    gameStartFrame = frames;
    return gameFrames;
}

// Enter holds the frame for as long as the re-binding takes.
bool ReplayWatch::pollEvent(SDL_Event& event) {
    const bool polled = player.pollEvent(event);
    if (polled && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) {
        rebinding = true;
    }
    return polled;
}

uint32_t ReplayWatch::ticks() {
    lastTicks = player.ticks();
    return lastTicks;
}

// A frame that starts or ends paused, or holds a re-binding, is outside
// play; so is the frame after a re-binding, whose first clock reading may be
// the first one after it.
void ReplayWatch::frameDone() {
    player.frameDone();
    ++frames;
    const bool paused = getField(false)->paused;
    const bool ownTime = paused || wasPaused || rebinding || wasRebinding;
    paceWatch.frameEnded(frames, lastTicks, !ownTime);
    wasPaused = paused;
    wasRebinding = rebinding;
    rebinding = false;
    tooLong = tooLong || frames > frameLimit;
}

Standing ReplayWatch::standing() const {
    return tooLong ? Standing::exhausted : player.standing();
}
