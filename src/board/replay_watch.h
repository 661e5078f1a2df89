// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "board/pace_watch.h"
#include "replay/recording_player.h"

// Passes a recording's answers on to the game, as the replay's own world,
// and watches the replay go: the frames each game took, the pace of the
// frames of play, and a bound on the frames the replay may take: one frame
// past it, the replay stands exhausted. Game thread only.
class ReplayWatch final : public Outside {
  public:
    ReplayWatch(RecordingPlayer& player, uint64_t frameLimit)
        : player(player), frameLimit(frameLimit) {}

    // The frames played since the last call: those of the game just ended.
    uint64_t takeGameFrames();
    bool overLimit() const { return tooLong; }
    const PaceWatch& pace() const { return paceWatch; }

    uint32_t seed() override { return player.seed(); }
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override { return player.keyState(); }
    uint32_t ticks() override;
    void delay(uint32_t milliseconds) override { player.delay(milliseconds); }
    bool soundRunning(bool streamRuns) override { return player.soundRunning(streamRuns); }
    void frameDone() override;
    Standing standing() const override;

  private:
    RecordingPlayer& player;
    uint64_t frameLimit;
    PaceWatch paceWatch;
    uint64_t frames = 0;
    uint64_t gameStartFrame = 0;
    uint32_t lastTicks = 0;
    bool rebinding = false;
    bool wasRebinding = false;
    bool wasPaused = false;
    bool tooLong = false;
};
