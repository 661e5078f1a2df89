// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/saved_files.h"

extern "C" {
// page_library.js
void chromawellKeepSavedFiles();
}

// The game's folder is IndexedDB's, mounted and read in by the page before
// the game starts (web/page.js); what the game wrote is written out now.
void keepSavedFiles() {
    chromawellKeepSavedFiles();
}
