// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/memory_recording.h"

#include <cstdlib>

MemoryRecording::MemoryRecording() : file(open_memstream(&buffer, &size)) {}

MemoryRecording::~MemoryRecording() {
    std::free(buffer);
}
