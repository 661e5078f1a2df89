// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/exit_status.h"

#include <emscripten.h>

// The runtime took the status of main's first return, when the first sleep
// unwound it, and ends the game with the status it holds once main has
// really returned.
int gameExitStatus(int status) {
    EM_ASM({ EXITSTATUS = $0; }, status);
    return status;
}
