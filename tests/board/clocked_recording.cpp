// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/clocked_recording.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <deque>

#include "audio/stream.h"
#include "platform/outside.h"
#include "replay/recorder.h"
#include "shell/frame.h"
#include "shell/session.h"

namespace {

const std::array<SDLKey, actionCount> defaultKeys = {SDLK_a, SDLK_d, SDLK_w,    SDLK_s,
                                                     SDLK_l, SDLK_p, SDLK_SPACE};

// Presses pause where the game's pause starts and ends, Enter and the keys
// of a re-binding, and Escape in its last frame, each key followed by an
// empty poll, as a re-binding waits for one key at a time; nothing is held.
class ClockedWorld final : public Outside {
  public:
    explicit ClockedWorld(const ClockedGame& game) : game(game) {}

    uint32_t seed() override { return game.seed; }
    // Queues a frame's keys at its first poll, then hands out one key per call with an empty poll
    // after each. Enter and the seven keys of a re-binding thus take sixteen polls, which can all
    // fall in one frame, as only frameDone lets new keys be queued.
    bool pollEvent(SDL_Event& event) override {
        if (!frameKeysGiven) {
            frameKeysGiven = true;
            pressFrameKeys(framesDone + 1);
        }
        if (emptyPollDue || pending.empty()) {
            emptyPollDue = false;
            return false;
        }
        event = SDL_Event{};
        event.type = SDL_KEYDOWN;
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = pending.front();
        pending.pop_front();
        emptyPollDue = true;
        // The clock jumps as Enter is handed out, so the time of the re-binding passes within the
        // frame and not at its end.
        if (event.key.keysym.sym == SDLK_RETURN) {
            clock += game.rebindMilliseconds;
        }
        return true;
    }
    const Uint8* keyState() override { return noKeys.data(); }
    uint32_t ticks() override { return clock; }
    // Waiting does not move the clock. It advances only in frameDone and on Enter, so the times
    // the game reads do not depend on the machine's speed.
    void delay(uint32_t) override {}
    bool soundRunning(bool) override { return false; }
    void frameDone() override {
        ++framesDone;
        frameKeysGiven = false;
        // framesDone is by now the number of the frame just ended, counted from 1. With pauseFrom
        // 10 and pauseTo 13, frames 10, 11 and 12 take pausedMilliseconds and 13 takes
        // frameMilliseconds again.
        const bool paused =
            game.pauseFrom != 0 && framesDone >= game.pauseFrom && framesDone < game.pauseTo;
        clock += paused ? game.pausedMilliseconds : game.frameMilliseconds;
    }
    Standing standing() const override { return Standing::playing; }

  private:
    void pressFrameKeys(uint32_t frame) {
        // Only the first match presses its keys: a last frame gets Escape even if a pause or a
        // re-binding is set for it too.
        if (frame == game.frames) {
            pending.push_back(SDLK_ESCAPE);
        } else if (game.pauseFrom != 0 && (frame == game.pauseFrom || frame == game.pauseTo)) {
            pending.push_back(SDLK_SPACE);
        } else if (frame == game.rebindAt) {
            pending.push_back(SDLK_RETURN);
            pending.insert(pending.end(), defaultKeys.begin(), defaultKeys.end());
        }
    }

    // Held by reference, so the game has to outlive this world.
    const ClockedGame& game;
    std::array<Uint8, SDLK_LAST> noKeys{};
    uint32_t framesDone = 0;
    uint32_t clock = 1000;
    std::deque<SDLKey> pending;
    bool frameKeysGiven = false;
    bool emptyPollDue = false;
};

// Leaving by _exit on each path keeps the child from running the exit handlers and flushing the
// stdio buffers it copied from the parent.
[[noreturn]] void recordInChild(const ClockedGame& game, const std::string& path) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    leaveAudioOff();
    bindKeysWithoutFile(defaultKeys);
    ClockedWorld world(game);
    std::string problem;
    const std::unique_ptr<Recorder> recorder = Recorder::create(path, world, defaultKeys, problem);
    if (!recorder) {
        _exit(1);
    }
    setOutside(recorder.get());
    setFramesSeen(false);
    playGames();
    setOutside(nullptr);
    _exit(recorder->finish() ? 0 : 1);
}

}  // namespace

bool recordClockedGame(const ClockedGame& game, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        recordInChild(game, path);
    }
    int status = 0;
    // `child > 0` is tested first because after a failed fork waitpid(-1) would wait for any
    // child. One killed by a signal has no exit status and counts as a failure.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
