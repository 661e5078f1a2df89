// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/alike_columns.h"

#include <cstdint>

#include "render/surface_access.h"

namespace {

// The frame pixels a screen pixel covers on one axis, from its first to
// its last.
int lastCovered(const AxisCover& axis, int screen) {
    return axis.first(screen) + axis.count(screen) - 1;
}

// For each frame column from `first` to `last`, the first column of the
// run of columns alike with it in every row from `top` to `bottom`; none
// where no column is alike with the one left of it.
std::vector<int> alikeRunStarts(const SDL_Surface& frame, int first, int last, int top,
                                int bottom) {
    const auto columns = static_cast<std::size_t>(last - first + 1);
    std::vector<uint8_t> alikeWithLeft(columns, 1);
    alikeWithLeft[0] = 0;
    // Most rows of a frame unlike itself everywhere leave no column alike:
    // those below them need not be read.
    uint8_t anyAlike = 1;
    for (int y = top; y <= bottom && anyAlike != 0; ++y) {
        const Uint16* row = frameRow(frame, y) + first;
        anyAlike = 0;
        for (std::size_t x = 1; x < columns; ++x) {
            alikeWithLeft[x] &= static_cast<uint8_t>(row[x] == row[x - 1]);
            anyAlike |= alikeWithLeft[x];
        }
    }
    if (anyAlike == 0) {
        return {};
    }
    std::vector<int> starts(columns);
    for (std::size_t x = 0; x < columns; ++x) {
        starts[x] = alikeWithLeft[x] != 0 ? starts[x - 1] : first + static_cast<int>(x);
    }
    return starts;
}

// Runs of copies too short to pay for themselves go back among the mixed.
std::vector<ColumnRun> withoutShortCopies(const std::vector<ColumnRun>& runs) {
    std::vector<ColumnRun> kept;
    for (ColumnRun run : runs) {
        if (run.copied && run.to - run.from < shortestCopiedRun) {
            run.copied = false;
        }
        if (!kept.empty() && !kept.back().copied && !run.copied) {
            kept.back().to = run.to;
        } else {
            kept.push_back(run);
        }
    }
    return kept;
}

}  // namespace

std::vector<ColumnRun> columnRuns(const SDL_Surface& frame, const AxisCover& axis,
                                  const SDL_Rect& area) {
    const int from = area.x;
    const int to = area.x + area.w;
    // A spark's few pixels, or any area too narrow to hold a run that
    // copies beside its first column, is mixed whole without a look.
    if (area.w <= shortestCopiedRun) {
        return {{from, to, false}};
    }
    const int first = axis.first(from);
    const std::vector<int> starts =
        alikeRunStarts(frame, first, lastCovered(axis, to - 1), axis.first(area.y),
                       lastCovered(axis, area.y + area.h - 1));
    if (starts.empty()) {
        return {{from, to, false}};
    }
    std::vector<ColumnRun> runs = {{from, from + 1, false}};
    for (int screen = from + 1; screen < to; ++screen) {
        const int last = lastCovered(axis, screen) - first;
        const bool copied = starts[static_cast<std::size_t>(last)] <= axis.first(screen - 1);
        if (runs.back().copied == copied) {
            runs.back().to = screen + 1;
        } else {
            runs.push_back({screen, screen + 1, copied});
        }
    }
    return withoutShortCopies(runs);
}
