// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Four chords of six frequency ratios over the 440 Hz reference, looked up at
// chord × 6 + step. Effects and music share it, so they stay in one harmony.
constexpr int chordCount = 4;
constexpr int chordSteps = 6;
constexpr float referencePitch = 440.0f;

extern const float pitchTable[chordCount * chordSteps];

// The reference pitch times the chord's ratio times scale, worked out in
// double precision and stored as single precision.
float chordPitch(int chord, int step, double scale = 1.0);
