// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The synthesizer's mixing as the rules write it, one field read at a time
// and every formula worked out afresh for every frame: the game's callback
// must write the same samples, bit for bit, and leave the voice table the same.

#include "audio/voices.h"

// Mixes frameCount interleaved stereo frames of table's voiceCount voices into
// output, moving every sounding oscillator on.
void referenceMix(Voice* table, float* output, unsigned long frameCount);
