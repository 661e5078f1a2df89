// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/recording_layout.h"

#include <cstdio>

#include "replay/recording_reader.h"

// Maps a recording in one pass: layoutOf notes the file position after the header and after each
// frame, and frameAt looks an offset up in those positions. An end is the first byte of the next
// frame: with ends 50 and 80, offset 49 gives 1, 50 gives 2 and 80 gives 3, one past the last
// frame.
int RecordingLayout::frameAt(std::size_t offset) const {
    int frame = 1;
    while (frame <= static_cast<int>(frameEnds.size()) && offset >= frameEnds[frame - 1]) {
        ++frame;
    }
    return frame;
}

RecordingLayout layoutOf(const std::string& path) {
    RecordingLayout layout;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return layout;
    }
    RecordingReader reader(file);
    RecordingHeader header;
    if (reader.readHeader(header) == HeaderResult::ok) {
        // The reader works on this same FILE, so ftell tells where its read stopped.
        layout.headerEnd = static_cast<std::size_t>(std::ftell(file));
        FrameRecord record;
        while (reader.readRecord(record) == RecordResult::frame) {
            layout.frameEnds.push_back(static_cast<std::size_t>(std::ftell(file)));
            for (const Entry& entry : record.entries) {
                if (entry.kind == EntryKind::keyDown) {
                    layout.keyPresses.push_back(entry.value);
                }
            }
        }
    }
    std::fclose(file);
    return layout;
}
