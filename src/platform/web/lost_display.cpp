// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/lost_display.h"

// The page's canvas lasts as long as the game does: closing the tab ends
// both at once.
void whenDisplayIsLost(DisplayLostHandler) {}
