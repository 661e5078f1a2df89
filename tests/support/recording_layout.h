// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where a recording's header and each of its frames end, as the game's own
// reader finds them, for cutting and changing recordings at chosen places,
// and the keys pressed in those frames.
struct RecordingLayout {
    std::size_t headerEnd = 0;
    std::vector<std::size_t> frameEnds;
    std::vector<uint32_t> keyPresses;  // key codes, in the order they were pressed

    // The frame, from 1 on, that the byte at this offset belongs to.
    int frameAt(std::size_t offset) const;
};

// Empty if the file is not a recording.
RecordingLayout layoutOf(const std::string& path);
