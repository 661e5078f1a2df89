// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "replay/recording_format.h"

struct RecordingHeader {
    uint16_t version = 0;
    std::string gameVersion;
    uint32_t seed = 0;
    std::array<SDLKey, actionCount> bindings{};
};

// One answer of the recorded world, as the game asked for it.
enum class EntryKind : uint8_t {
    ticks,        // value: the clock reading itself
    noEvent,      // an empty poll
    keyDown,      // value: this build's key code
    quit,         // a close request
    keysChanged,  // value: how many keyToggle entries follow
    keyToggle,    // value: this build's code of a key that went down or up
    soundOn,
    soundOff,
    seed,  // value: the new game's seed
};

struct Entry {
    EntryKind kind;
    uint32_t value;
};

// The entries from the end of one frame to the end of the next, or to the
// end of the recording.
struct FrameRecord {
    std::vector<Entry> entries;
    uint32_t entriesHash = 0;  // FNV-1a of the entries' bytes, where the frame's check starts
    uint32_t check = 0;        // the check recorded at the frame's end
    bool last = false;         // the end mark follows the entries: no frame's check
};

enum class HeaderResult { ok, notARecording, unknownVersion, cutShort, damaged };
enum class RecordResult { frame, last, cutShort, damaged };

// Reads a recording from the start, one frame at a time, so that a long game
// never sits in memory whole and a frame is only played once it is all
// there. Key codes are handed on in this build's numbering. Every number
// read is bounded before it is used: no input makes it
// allocate more than one frame's worth of entries, loop without reading,
// hand on a key code outside SDL's key table, or a clock reading that the
// game would take for its clock going backwards.
class RecordingReader {
  public:
    // Reads from the file's current position; the file stays the caller's.
    explicit RecordingReader(std::FILE* file) : file(file) {}

    HeaderResult readHeader(RecordingHeader& header);
    // The next record; its entries replace the record's.
    RecordResult readRecord(FrameRecord& record);
    // What was damaged, for the last result that said so.
    const std::string& damage() const { return what; }

  private:
    enum class Read { ok, cut, bad };

    bool nextByte(uint8_t& byte);
    Read readBytes(uint8_t* bytes, std::size_t count, Fnv1a* hash);
    Read readNumber(uint32_t& value, Fnv1a& hash);
    Read readKey(uint32_t& key, Fnv1a& hash);
    Read readEntry(uint8_t entryTag, FrameRecord& record, Fnv1a& hash);
    Read readKeyChanges(FrameRecord& record, Fnv1a& hash);
    Read keep(Read read, Entry entry, FrameRecord& record);
    Read damaged(const std::string& text);

    std::FILE* file;
    uint32_t lastTicks = 0;
    std::string what;
};
