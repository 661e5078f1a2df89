// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

#include "board/verdict.h"

// How a recording is named in the lines its replay writes.
constexpr char sentRecordingName[] = "the recording sent";

// Replays a recording held in memory, headless, in this process, and judges
// it: refused if it is not a whole recording of this game's version, if its
// replay diverges or is damaged, if it holds more than `frameLimit` frames,
// if a game in it ran slower than real time, or if it holds no game that
// ended; otherwise the games that ended in it, lost or quit, with the points
// each banked. A refusal of the replay's own says so in the replay's own
// words. Plays on the game's globals: once a process, in a process that has
// played nothing (verifyRecording runs it in a child process of its own).
Verdict checkRecordingHere(const std::string& bytes, uint64_t frameLimit);
