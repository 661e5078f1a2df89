// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display_side.h"

extern "C" {
// page_library.js
int chromawellAskedSide();
}

// The page works out the side that fits its room in the screen's own
// pixels (web/page.js) whenever the window changes.
int sideAskedByDisplay() {
    return chromawellAskedSide();
}
