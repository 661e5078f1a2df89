// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sine of an oscillator's phase as the mixer sounds it: std::sin taken in
// double precision and rounded to float, the very same float for every phase.
// Any thread may call these; they touch nothing but their arguments.
//
// A sine oscillator needs one sine a frame, and the library's sine is the
// dearest part of a buffer. Only its float rounding is heard, so for phases in
// [+0, 2π) a double-precision polynomial stands in for it whenever its error
// bound leaves no doubt about that rounding; every other phase, and the rare
// one whose sine lies too close to the midpoint between two floats, still
// takes std::sin.

float phaseSine(float phase);

// sines[i] = phaseSine(phases[i]) for i below count, worked out many at a time.
void phaseSines(const float* phases, float* sines, unsigned long count);
