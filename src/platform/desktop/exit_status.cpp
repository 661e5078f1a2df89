// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/exit_status.h"

int gameExitStatus(int status) {
    return status;
}
