// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// AreaBlend's byte and double lanes 256 bits wide, for processors that
// have AVX2: the same sums as its 128-bit lanes, in fewer steps. Compiled
// for AVX2 function by function, so that the rest of the game still runs on
// any 64-bit PC; call them only where processorHasAvx2(). Game thread only.

bool processorHasAvx2();

// Each column of one frame row mixed across into four 16-bit channels:
// its first frame pixel's channels times its share plus the next one's
// times the rest. Column j's two frame pixels start at row + firsts[j];
// pairs holds 8 a column and weights 8 (AreaBlend's tables for the four
// columns starting there). Writes `count` columns rounded up to four, and
// reads row up to eight pixels from the last column's first.
void mixBytesAcrossAvx2(const Uint32* row, const int* firsts, const uint8_t* pairs,
                        const int8_t* weights, int count, uint16_t* out);

// One screen row of `count` pixels from the rows mixed across above and
// below, as AreaBlend's 128-bit lanes mix it: `share` of 1 << wholeBits
// from above. Reads both rows up to seven columns past `count`.
void mixBytesDownAvx2(const uint16_t* above, const uint16_t* below, int share, int wholeBits,
                      int count, uint8_t* to);

// Each column of one frame row mixed across into four 32-bit sums, from
// `shares` of 8 a column (AreaBlend's paired shares), as its 128-bit lanes
// mix it.
void mixDoublesAcrossAvx2(const Uint32* row, const int* firsts, const uint16_t* shares, int count,
                          int32_t* out);

// One screen row of `count` pixels from the rows mixed across above and
// below, weighted and rounded as AreaBlend's 128-bit double lanes do;
// `inside` where the row lies inside one frame row and below is not added.
void mixDoublesDownAvx2(const int32_t* above, const int32_t* below, double upperWeight,
                        double lowerWeight, double bias, bool inside, int count, uint8_t* to);
