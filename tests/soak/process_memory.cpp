// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/process_memory.h"

#include <fstream>
#include <string>

namespace {

// Finds the status line that starts with the given name and parses the number behind it: stol
// skips the blanks and stops at the unit. A file that does not open has no lines, hence −1.
long statusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, name.size(), name) == 0) {
            return std::stol(line.substr(name.size()));
        }
    }
    return -1;
}

}  // namespace

long residentKilobytes() {
    return statusKilobytes("VmRSS:");
}

long peakResidentKilobytes() {
    return statusKilobytes("VmHWM:");
}
