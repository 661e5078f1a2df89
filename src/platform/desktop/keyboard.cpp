// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboard.h"

const uint32_t heldKeyTableSize = SDLK_LAST;

const Uint8* heldKeys() {
    return SDL_GetKeyState(nullptr);
}
