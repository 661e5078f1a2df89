// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The largest magnitude a mixed sample can reach on a channel (0 left,
// 1 right), whatever notes the game writes and whenever it writes them.
double loudestSample(int channel);
