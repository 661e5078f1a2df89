// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pieces/quad.h"

// A piece of the wanted shape with its pivot at (column, row), made by seeding
// the draws with the first seed whose rolls give that shape and, when given, the
// colours of blocks 0 to 3. The draws are left seeded as the piece found them.
std::unique_ptr<Quad> makeQuadOf(uint8_t shape, int column, int row, Grid* grid);
std::unique_ptr<Quad> makeQuadOf(uint8_t shape, const std::array<uint8_t, 4>& colors, int column,
                                 int row, Grid* grid);
