// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

// Red, green and blue, one byte each, indexed by channel (0 red, 1 green,
// 2 blue): the colour of the glowing frames.
using GlowColor = std::array<uint8_t, 3>;
