// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "support/scratch_dir.h"

// Runs a test inside a fresh scratch directory, where keyconfig.txt is read
// and written, and goes back to the previous directory afterwards.
class ScratchWorkingDir : public ScratchDir {
  public:
    ScratchWorkingDir();
    ~ScratchWorkingDir();

  private:
    std::string previous;
};
