// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboard.h"

// The browser's SDL keeps the held keys by the same codes its key events
// carry, under its newer name.
const Uint8* heldKeys() {
    return SDL_GetKeyboardState(nullptr);
}
