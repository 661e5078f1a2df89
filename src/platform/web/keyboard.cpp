// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboard.h"

// The browser's SDL keeps its table this large, whatever SDLK_LAST says.
const uint32_t heldKeyTableSize = 0x10000;

// The browser's SDL keeps the held keys by the same codes its key events
// carry, under its newer name.
const Uint8* heldKeys() {
    return SDL_GetKeyboardState(nullptr);
}
