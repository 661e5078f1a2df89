// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display_side.h"

// The window keeps the side the player chose on the command line.
int sideAskedByDisplay() {
    return 0;
}
