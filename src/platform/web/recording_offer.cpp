// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/recording_offer.h"

#include <emscripten.h>

namespace {

RecordingCopier offeredCopier = nullptr;

}  // namespace

void offerRecordingCopies(RecordingCopier copier) {
    offeredCopier = copier;
}

// The page's "Save this game" (web/replays.js): 1 once the copy is written at
// `path` in the game's file system, 0 when no game is being recorded or the
// copy failed.
extern "C" EMSCRIPTEN_KEEPALIVE int chromawell_copy_recording(const char* path) {
    return offeredCopier != nullptr && offeredCopier(path) ? 1 : 0;
}
