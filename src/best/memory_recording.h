// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <string>

// A recording kept in memory: a stream for a Recorder to write into, which
// grows as the game goes on. Game thread only.
class MemoryRecording {
  public:
    MemoryRecording();
    ~MemoryRecording();
    MemoryRecording(const MemoryRecording&) = delete;
    MemoryRecording& operator=(const MemoryRecording&) = delete;

    // The stream, null if it could not be made. The Recorder writing into it
    // closes it.
    std::FILE* stream() const { return file; }
    // Everything written, once the stream is closed.
    std::string bytes() const { return std::string(buffer != nullptr ? buffer : "", size); }

  private:
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = nullptr;
};
