// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/pitch_table.h"

// Lays the ratios out one chord a row and turns a chord and step into hertz: chord 3, step 1 reads
// entry 19, 3/2, so 660 Hz at scale 1.
const float pitchTable[chordCount * chordSteps] = {
    5.0f / 6, 1.0f,     5.0f / 4,  5.0f / 3, 2.0f,     5.0f / 2,   //
    5.0f / 6, 2.0f / 3, 1.0f,      4.0f / 3, 5.0f / 3, 2.0f,       //
    3.0f / 4, 1.0f,     5.0f / 4,  3.0f / 2, 2.0f,     5.0f / 2,   //
    9.0f / 8, 3.0f / 2, 15.0f / 8, 9.0f / 4, 3.0f,     15.0f / 4,  //
};

// Neither index is checked: chord must be 0 to 3 and step 0 to 5.
float chordPitch(int chord, int step, double scale) {
    return static_cast<float>(static_cast<double>(referencePitch) *
                              pitchTable[chord * chordSteps + step] * scale);
}
