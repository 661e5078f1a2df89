// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/file_report.h"

#include <cstdio>

void reportFileProblem(const std::string& path, const std::string& problem) {
    std::fprintf(stderr, "chromawell: %s: %s\n", path.c_str(), problem.c_str());
}
