// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/recorded_keys.h"

// Recordings number keys as the desktop does: its recordings hold its own
// codes, byte for byte.
static_assert(SDLK_LAST == recordedKeyCodeEnd, "the desktop's key table sets the recorded codes");

uint32_t recordedKeyCode(uint32_t key) {
    return key;
}

SDLKey keyOfRecordedCode(uint32_t code) {
    return static_cast<SDLKey>(code);
}
