// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/pace_watch.h"

#include <cstdio>

void PaceWatch::frameEnded(uint64_t frame, uint32_t ticks, bool judged) {
    const uint32_t span = ticks - lastTicks;
    const bool first = !started;
    started = true;
    lastTicks = ticks;
    if (first || !judged || !verdict.empty()) {
        return;
    }
    spans.push_back(span);
    spansTotal += span;
    if (spans.size() > paceWindowFrames) {
        spansTotal -= spans.front();
        spans.pop_front();
    }
    if (spansTotal > paceWindowMilliseconds) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "the game ran slower than real time: %zu frames of play up to frame %llu "
                      "took %.1f s, where they take %.1f s",
                      spans.size(), static_cast<unsigned long long>(frame), spansTotal / 1000.0,
                      spans.size() * 41 / 1000.0);
        verdict = text;
    }
}
