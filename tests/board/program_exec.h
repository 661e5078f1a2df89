// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// In a forked child: becomes the program its first argument names, with
// the rest as its arguments; ends the child with status 127 if it cannot.
[[noreturn]] void execProgram(std::vector<std::string> arguments);
