// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "field/field.h"
#include "soak/driver_random.h"

// Where the player means to put the current piece: so many clockwise turns,
// then the pivot moved to this column, then down.
struct Placement {
    int turns;
    int pivotColumn;
};

// The resting place a careful stacker would pick: rows it fills first, then a
// low, even stack without covered holes, then blocks of the piece's colours
// next to their own colour. The Field must have a current piece.
Placement bestPlacement(const Field& field);

// Any turn and any column the piece fits at, as a careless player drops it.
Placement anyPlacement(DriverRandom& random);
