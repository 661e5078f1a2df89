// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

#include "e2e/support/reference_frames.h"
#include "support/scratch_dir.h"

// One recording the soak's player makes, with pieces, a clear and its
// sparks, and the pictures of its frames; the scaled windows' tests replay it.
struct SoakRecording {
    ScratchDir dir;
    std::string file = dir.file("game.cwr");
    std::optional<ReferenceFrames> reference;
    std::string problem;  // why there is no reference
};

// Recorded once a test program.
const SoakRecording& sharedSoakRecording();
