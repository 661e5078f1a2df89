// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// One line on standard error about a recording file: the game's name, the
// file's path and what is wrong with it, the form every complaint about a
// recording takes.
void reportFileProblem(const std::string& path, const std::string& problem);
