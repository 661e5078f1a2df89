// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "pieces/grid.h"

// The row sweep's progress, kept once for the whole run outside the Field.
// At rest (column 0, no row marked) whenever no sweep runs; every new Field
// puts it at rest.
extern int32_t sweepColumn;                    // the column the sweep reaches next
extern std::array<bool, gridRows> markedRows;  // rows found full and being swept

void resetRowSweep();
