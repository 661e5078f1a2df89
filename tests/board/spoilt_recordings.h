// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "support/scratch_dir.h"

// A recording spoilt in one way, and the words its refusal holds.
struct Spoilt {
    std::string what;
    std::string bytes;
    std::string reason;
};

// Every way a recording can be spoilt, made from a whole recording of the
// soak's (of at least 250 frames, its first game lost within them): empty,
// not a recording, another format or game version, damaged, cut, forged
// (a frame's check edited, a key press added), played slowly, or ended
// before any game did. Slowed games are recorded into `dir`. Empty if the
// recording is not one.
std::vector<Spoilt> spoiltRecordings(const std::string& soakFile, ScratchDir& dir);
