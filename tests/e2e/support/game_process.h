// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

// The game the tests start: the binary the variable CHROMAWELL_GAME names,
// where the test command runs a group on a player's build of the game (made
// by another compiler), or else the test tree's own build.
const std::string& gameBinary();

// The real chromawell binary (or its sanitized build) run as a child process
// in a working directory of the test's choosing, its standard output and
// error captured to files of its own, so that the working directory may
// refuse writes.
class GameProcess {
  public:
    // Environment changes: a value sets the variable, nullopt unsets it.
    using Environment = std::map<std::string, std::optional<std::string>>;
    // Changes that leave the game nothing of the test's environment but
    // the variables given.
    static Environment only(const Environment& variables);

    GameProcess(const std::string& workDir, const Environment& environment,
                const std::string& binary = gameBinary(),
                const std::vector<std::string>& arguments = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    std::string output() const;  // standard output so far
    std::string errors() const;  // standard error so far

    // Polls until the text has appeared on standard output (or standard error).
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout) const;
    bool waitForErrors(const std::string& text, std::chrono::milliseconds timeout) const;

    // The exit status once the process has ended, or nullopt if it is still
    // running after the timeout (it is then killed) or died by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    void signal(int number);

    // Holds the game still until resumed (a stop and a continue signal).
    void pause();
    void resume();
    // Whether the game's thread is asleep in a timed sleep, as it is while it
    // sleeps out a frame's slot: the only timed sleep of a game that plays.
    bool asleep() const;
    // Holds the game still between two frames, while it sleeps out its
    // slot, when all it drew of the last frame is on the screen: pauses and
    // resumes it until it is caught asleep. False, with the game running,
    // if it was not caught within the timeout (a game too busy to sleep).
    bool pauseBetweenFrames(std::chrono::milliseconds timeout);
    // The file of the first shared library mapped into the running game
    // whose name begins with the given one, or an empty string.
    std::string mappedLibrary(const std::string& name) const;

    // The processor time the game has used so far: it grows only while the
    // game works on a frame, not while it sleeps out the rest of the slot.
    std::chrono::nanoseconds cpuTime() const;

  private:
    ScratchDir console;
    pid_t pid = -1;
    std::optional<int> status;
};
