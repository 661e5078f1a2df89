// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "field/field.h"

// What is wrong with the well at the end of a frame; empty when it is sound.
// Every live block has exactly one holder (a cell in its own place, the
// current or next piece, or one falling part), falling parts stay inside the
// well and the piece between its walls, speed and chain count stay in range,
// the sweep's state is at rest whenever no sweep runs, and the states of
// sweep, cascade and piece agree with each other.
std::vector<std::string> wellFaults(const Field& field);
