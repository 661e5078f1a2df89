// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/recording_offer.h"

#include <emscripten.h>

extern "C" {
// page_library.js
void chromawellRecordingOffered();
}

namespace {

RecordingCopier offeredCopier = nullptr;

}  // namespace

// Until the game records, the page has nothing to save: its "Save this game"
// waits for the first offer.
void offerRecordingCopies(RecordingCopier copier) {
    offeredCopier = copier;
    if (copier != nullptr) {
        chromawellRecordingOffered();
    }
}

// The page's "Save this game" (web/replays.js): 1 once the copy is written at
// `path` in the game's file system, 0 when no game is being recorded or the
// copy failed.
extern "C" EMSCRIPTEN_KEEPALIVE int chromawell_copy_recording(const char* path) {
    return offeredCopier != nullptr && offeredCopier(path) ? 1 : 0;
}
