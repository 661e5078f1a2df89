// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/soak_recording.h"

#include <chrono>
#include <memory>

#include "e2e/support/game_process.h"

namespace {

using namespace std::chrono_literals;

// The soak's player with this seed clears a row within these frames.
const char* const soakSeed = "5";
const char* const soakFrames = "150";

}  // namespace

const SoakRecording& sharedSoakRecording() {
    static const std::unique_ptr<SoakRecording> recording = [] {
        auto made = std::make_unique<SoakRecording>();
        GameProcess soak(made->dir.path(), {{"SDL_VIDEODRIVER", "dummy"}}, CHROMAWELL_SOAK_BINARY,
                         {soakSeed, soakFrames, "0", made->file});
        if (soak.waitForExit(60s) != 0) {
            made->problem = "the soak could not record its game:\n" + soak.errors();
            return made;
        }
        made->reference = ReferenceFrames::of(made->file, made->problem);
        return made;
    }();
    return *recording;
}
