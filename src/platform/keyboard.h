// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// The keys held down, one byte a key code below SDLK_LAST, non-zero while
// held, as of the last event poll. Game thread only.
const Uint8* heldKeys();

// How many bytes the array heldKeys() returns holds: every key code this
// build's SDL gives a key event is below it.
extern const uint32_t heldKeyTableSize;
