// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/waiting.h"

// The desktop's event queue fills on its own while the game polls.
void letThePlatformRun() {}

void offerThePlatformATurn() {}
