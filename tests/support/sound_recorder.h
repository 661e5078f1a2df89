// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>
#include <vector>

struct SoundRequest {
    int color;
    int column;
    int row;
    int kind;
};

bool operator==(const SoundRequest& a, const SoundRequest& b);
std::ostream& operator<<(std::ostream& out, const SoundRequest& request);

// Records every playSound request while it lives. Marks the audio as started
// so that no request tries to open a real stream.
class SoundRecorder {
  public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const std::vector<SoundRequest>& requests() const;
    std::vector<int> kinds() const;
    void clear();
};
