// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The synthesizer's fixed values, in double precision as its formulas use them.

constexpr double sampleRate = 44100.0;
constexpr double timeStep = 1.0 / sampleRate;  // seconds a frame
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
