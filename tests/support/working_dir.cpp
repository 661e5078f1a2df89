// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/working_dir.h"

#include <filesystem>

// Remembers the old directory before entering the new one, and returns before the base destructor
// deletes the scratch directory.
ScratchWorkingDir::ScratchWorkingDir() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path());
}

ScratchWorkingDir::~ScratchWorkingDir() {
    std::filesystem::current_path(previous);
}
