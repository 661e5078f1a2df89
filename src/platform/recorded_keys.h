// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// Key codes as recordings hold them: the desktop's numbering, in every build,
// so that a recording made in one build replays in another whose SDL numbers
// its keys otherwise (the browser's numbers the keys that type no character
// from 1024 up). The Recorder writes the recorded code of every key it passes
// on; the RecordingReader hands on this build's key for every code it reads.
// Any thread.

// Recorded codes are below this, the desktop's SDLK_LAST.
constexpr uint32_t recordedKeyCodeEnd = 323;

// The recorded code of one of this build's keys. A key the desktop has no
// code for is recorded as 0, the code the desktop gives a key it does not
// know.
uint32_t recordedKeyCode(uint32_t key);
// This build's key for a recorded code below recordedKeyCodeEnd.
SDLKey keyOfRecordedCode(uint32_t code);
