// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/recording_format.h"

// Adds the state of the game after a frame to a frame's check: the well with
// its colours, the current and next piece, the parts of a cascade, the score's
// banked and pending points and its multiplier, the frame count, speed, pause,
// the row sweep and chain state, and the number of live sparks (which follow
// the whole drawRand() sequence). Game thread only.
void addGameState(Fnv1a& hash);
