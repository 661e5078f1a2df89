// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/best_listing.h"

#include <cinttypes>

#include "platform/outside.h"

// Formats the table of best games as text, taking the ranks from the order in which the table
// holds its games, and turns each frame count into a length through playingTime. The division
// there drops the part second: at 41 ms a frame, 4512 frames are 184992 ms, so 184 s, shown as
// 3:04.
std::string playingTime(uint64_t frames) {
    const uint64_t seconds = frames * frameMilliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64, seconds / 60, seconds % 60);
    return text;
}

std::string endTimeText(std::time_t moment) {
    std::tm utc{};
    // gmtime_r fills the local struct, so no static buffer is shared between threads.
    gmtime_r(&moment, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void printBestTable(const BestTable& table, std::FILE* out) {
    if (table.games().empty()) {
        std::fputs("No best games kept yet.\n", out);
        return;
    }
    std::fputs(" #   points  ended                 length\n", out);
    int rank = 0;
    for (const BestGame& game : table.games()) {
        std::fprintf(out, "%2d %8" PRId32 "  %s  %" PRIu64 " frames, %s\n", ++rank, game.points,
                     game.ended.c_str(), game.frames, playingTime(game.frames).c_str());
    }
}
