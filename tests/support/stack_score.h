// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// How much a player who wants rows likes a resting stack, drawn as the well's
// rows ('.' empty, anything else a block): every full row counts for it; the
// height, the covered holes and the unevenness of what stays count against
// it. Higher is better.
double stackScore(const std::vector<std::string>& well);
