// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound_recorder.h"

#include "audio/sound.h"
#include "audio/stream.h"

namespace {

// Sound requests arrive through a process-wide observer and collect in this one list. The
// recorder's constructor empties the list before hooking in, and its destructor unhooks. Recorders
// share both list and hook, so their lifetimes should not overlap.
std::vector<SoundRequest> recorded;

void record(int color, int column, int row, int kind) {
    recorded.push_back({color, column, row, kind});
}

}  // namespace

bool operator==(const SoundRequest& a, const SoundRequest& b) {
    return a.color == b.color && a.column == b.column && a.row == b.row && a.kind == b.kind;
}

std::ostream& operator<<(std::ostream& out, const SoundRequest& request) {
    return out << "{colour " << request.color << ", cell (" << request.column << ", " << request.row
               << "), kind " << request.kind << "}";
}

SoundRecorder::SoundRecorder() {
    // The destructor does not reset this flag, so it stays true after the recorder is gone.
    audioStarted = true;
    recorded.clear();
    setSoundObserver(record);
}

SoundRecorder::~SoundRecorder() {
    setSoundObserver(nullptr);
}

const std::vector<SoundRequest>& SoundRecorder::requests() const {
    return recorded;
}

// Kinds keep the order of the requests, repeats included.
std::vector<int> SoundRecorder::kinds() const {
    std::vector<int> kinds;
    for (const SoundRequest& request : recorded) {
        kinds.push_back(request.kind);
    }
    return kinds;
}

void SoundRecorder::clear() {
    recorded.clear();
}
