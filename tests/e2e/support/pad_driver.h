// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/support/game_process.h"
#include "support/scratch_dir.h"

// The test's side of the virtual game pad that e2e/virtual_pad loads into
// the game: SDL 2's virtual joystick, so only where the game runs on the
// SDL 1.2 compatibility layer over SDL 2. It is plugged in, pressed and
// unplugged on the test's word; each word waits until the game's thread has
// carried it out, as it takes its events, and is false if it was refused or
// not carried out within the timeout. Buttons in Linux's numbering of an
// Xbox-style pad, the D-pad in SDL's hat bits, axes from -32768 to 32767.
class PadDriver {
  public:
    // The pad's files in a folder of the scratch directory.
    explicit PadDriver(const ScratchDir& dir);

    // What the game's environment needs to load the pad.
    GameProcess::Environment environment() const;

    bool plug();
    bool unplug();
    bool button(int index, bool down);
    bool hat(uint8_t position);
    bool axis(int index, int16_t value);

    // When the game started its joystick part to look for pads, when the
    // pad was there for a look, and when the game had opened it: the
    // steady clock's times, in order.
    std::vector<std::chrono::steady_clock::time_point> times(const std::string& event) const;
    // Waits until the log tells of the event.
    bool waitFor(const std::string& event, std::chrono::milliseconds timeout) const;
    // The pad's log, for failure messages.
    std::string log() const;

  private:
    bool command(const std::string& line);

    std::string folder;
    int sent = 0;
};
