// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "field/field.h"

// What is wrong with who holds the well's blocks: a block held twice (by two
// cells, pieces or falling parts, or twice by one of them), or a grid cell
// whose block stands somewhere else. Empty when every block has one holder.
std::vector<std::string> ownershipFaults(const Field& field);

// Every block the Field holds, whoever holds it.
std::vector<const Block*> heldBlocks(const Field& field);
