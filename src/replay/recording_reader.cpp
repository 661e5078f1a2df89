// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/recording_reader.h"

#include <cinttypes>
#include <cstring>

#include "platform/recorded_keys.h"

namespace {

// Decodes a recording byte by byte, first into a header and then into one record of entries per
// frame, bounding lengths, counts and codes before they are used. readHeader has to run before
// readRecord, since each carries on from where the file stands. The small readers report ok, cut
// for bytes that ran out, or bad with a reason left in `what`, and the two public methods turn
// that into their own results. Clock readings are stored as steps, so lastTicks runs on from frame
// to frame and records can't be skipped or read out of order.
uint32_t little(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int index = count - 1; index >= 0; --index) {
        value = value << 8 | bytes[index];
    }
    return value;
}

}  // namespace

// getc's int has to be compared with EOF before it is narrowed, or a byte of 0xff could pass for
// the end. A read error gives EOF too, so it counts as a recording cut short.
bool RecordingReader::nextByte(uint8_t& byte) {
    const int read = std::getc(file);
    if (read == EOF) {
        return false;
    }
    byte = static_cast<uint8_t>(read);
    return true;
}

// Pass null as `hash` for bytes that hold a check, since a check cannot cover itself. When the
// file ends early, the bytes before the end are already stored and hashed.
RecordingReader::Read RecordingReader::readBytes(uint8_t* bytes, std::size_t count, Fnv1a* hash) {
    for (std::size_t index = 0; index < count; ++index) {
        if (!nextByte(bytes[index])) {
            return Read::cut;
        }
        if (hash != nullptr) {
            hash->add(bytes[index]);
        }
    }
    return Read::ok;
}

// Hashes everything from the first magic byte to the last binding and compares that with the four
// bytes that follow. Apart from the version, `header` stays untouched until the check agrees.
HeaderResult RecordingReader::readHeader(RecordingHeader& header) {
    Fnv1a check;
    uint8_t magic[recordingMagicLength];
    // A file shorter than the magic is taken for something else, not for a recording cut short.
    if (readBytes(magic, sizeof magic, &check) != Read::ok ||
        std::memcmp(magic, recordingMagic, sizeof magic) != 0) {
        return HeaderResult::notARecording;
    }
    uint8_t version[2];
    if (readBytes(version, sizeof version, &check) != Read::ok) {
        return HeaderResult::cutShort;
    }
    header.version = static_cast<uint16_t>(little(version, 2));
    // Tested before anything further is read, because the layout from here on is known for this
    // version alone.
    if (header.version != recordingVersion) {
        return HeaderResult::unknownVersion;
    }
    uint8_t length = 0;
    if (readBytes(&length, 1, &check) != Read::ok) {
        return HeaderResult::cutShort;
    }
    // `rest` has room for the longest name allowed, so this test must come before restLength is
    // used. It can't wait for the check, which lies behind the name.
    if (length > maxGameVersionLength) {
        damaged("its header names a game version too long");
        return HeaderResult::damaged;
    }
    uint8_t rest[maxGameVersionLength + 4 + 2 * actionCount];
    // The name, four bytes of seed, then two bytes per action. With a name of 5 bytes the seed
    // starts at rest + 5, the first binding at rest + 9 and the second at rest + 11.
    const std::size_t restLength = length + 4 + 2 * actionCount;
    uint8_t recordedCheck[4];
    if (readBytes(rest, restLength, &check) != Read::ok ||
        readBytes(recordedCheck, sizeof recordedCheck, nullptr) != Read::ok) {
        return HeaderResult::cutShort;
    }
    if (little(recordedCheck, 4) != check.value()) {
        damaged("its header is damaged");
        return HeaderResult::damaged;
    }
    header.gameVersion.assign(rest, rest + length);
    header.seed = little(rest + length, 4);
    for (int action = 0; action < actionCount; ++action) {
        const uint32_t key = little(rest + length + 4 + 2 * action, 2);
        // A matching check shows the bytes are as they were hashed, not that the codes are in
        // range. Bindings before a bad one are already in `header` by then.
        if (key >= recordedKeyCodeEnd) {
            damaged("its header binds a key beyond the keyboard");
            return HeaderResult::damaged;
        }
        header.bindings[action] = keyOfRecordedCode(key);
    }
    return HeaderResult::ok;
}

// Collects entries until a frame end or the end mark. The recorded check is handed on beside
// entriesHash without being compared here. After cutShort or damaged the record still holds the
// entries read so far, which do not make a whole frame.
RecordResult RecordingReader::readRecord(FrameRecord& record) {
    record.entries.clear();
    record.last = false;
    Fnv1a hash;
    for (;;) {
        uint8_t entryTag = 0;
        if (!nextByte(entryTag)) {
            return RecordResult::cutShort;
        }
        // Neither closing tag goes into the hash. Four check bytes follow frameEnd but none follow
        // end, so for the last record `check` keeps whatever it held before.
        if (entryTag == tag::frameEnd || entryTag == tag::end) {
            record.entriesHash = hash.value();
            record.last = entryTag == tag::end;
            if (record.last) {
                return RecordResult::last;
            }
            uint8_t check[4];
            if (readBytes(check, sizeof check, nullptr) != Read::ok) {
                return RecordResult::cutShort;
            }
            record.check = little(check, 4);
            return RecordResult::frame;
        }
        // Comes after the closing tags are dealt with, so a frame of exactly maxEntriesPerFrame
        // entries can still end normally.
        if (record.entries.size() >= maxEntriesPerFrame) {
            damaged("a frame holds too many entries");
            return RecordResult::damaged;
        }
        hash.add(entryTag);
        const Read read = readEntry(entryTag, record, hash);
        if (read != Read::ok) {
            return read == Read::cut ? RecordResult::cutShort : RecordResult::damaged;
        }
    }
}

RecordingReader::Read RecordingReader::readEntry(uint8_t entryTag, FrameRecord& record,
                                                 Fnv1a& hash) {
    uint32_t value = 0;
    // Small clock steps need no number after them, as the tag itself is the step: with lastTicks
    // at 1000, a tag of 16 below this limit gives a reading of 1016.
    if (entryTag < tag::shortTicksEnd) {
        lastTicks += entryTag;
        record.entries.push_back({EntryKind::ticks, lastTicks});
        return Read::ok;
    }
    Read read = Read::ok;
    switch (entryTag) {
        case tag::ticks:
            read = readNumber(value, hash);
            // Steps are unsigned, so going back from 1000 to 990 would appear as 4294967286 and is
            // refused here, before it can reach lastTicks.
            if (read == Read::ok && value >= clockStepLimit) {
                return damaged("a clock reading that goes backwards or more than 24 days ahead");
            }
            lastTicks += value;
            return keep(read, {EntryKind::ticks, lastTicks}, record);
        case tag::noEvent:
            record.entries.push_back({EntryKind::noEvent, 0});
            return Read::ok;
        case tag::keyDown:
            read = readKey(value, hash);
            return keep(read, {EntryKind::keyDown, value}, record);
        case tag::quit:
            record.entries.push_back({EntryKind::quit, 0});
            return Read::ok;
        case tag::keysChanged:
            return readKeyChanges(record, hash);
        case tag::soundOn:
        case tag::soundOff:
            record.entries.push_back(
                {entryTag == tag::soundOn ? EntryKind::soundOn : EntryKind::soundOff, 0});
            return Read::ok;
        case tag::seed: {
            uint8_t seed[4];
            read = readBytes(seed, sizeof seed, &hash);
            return keep(read, {EntryKind::seed, little(seed, 4)}, record);
        }
        default: {
            char text[64];
            std::snprintf(text, sizeof text, "an entry of unknown kind 0x%02" PRIx8, entryTag);
            return damaged(text);
        }
    }
}

RecordingReader::Read RecordingReader::readKeyChanges(FrameRecord& record, Fnv1a& hash) {
    uint32_t count = 0;
    Read read = readNumber(count, hash);
    if (read != Read::ok) {
        return read;
    }
    // Zero changes would need no entry, and there cannot be more changed keys than key codes. This
    // also bounds the loop below.
    if (count == 0 || count > recordedKeyCodeEnd) {
        return damaged("held keys changed by an impossible count");
    }
    // Goes in ahead of its toggles, so whoever walks the entries knows how many keyToggle entries
    // belong to it.
    record.entries.push_back({EntryKind::keysChanged, count});
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t key = 0;
        read = readKey(key, hash);
        read = keep(read, {EntryKind::keyToggle, key}, record);
        if (read != Read::ok) {
            return read;
        }
    }
    return Read::ok;
}

// `key` first holds the recorded code and, on ok, this build's code. The range test has to stand
// between the two, before the code is translated.
RecordingReader::Read RecordingReader::readKey(uint32_t& key, Fnv1a& hash) {
    const Read read = readNumber(key, hash);
    if (read != Read::ok) {
        return read;
    }
    if (key >= recordedKeyCodeEnd) {
        return damaged("a key code beyond the keyboard");
    }
    key = static_cast<uint32_t>(keyOfRecordedCode(key));
    return Read::ok;
}

// Unsigned LEB128 of at most five bytes, whose value fits 32 bits.
RecordingReader::Read RecordingReader::readNumber(uint32_t& value, Fnv1a& hash) {
    // Seven bits per byte, lowest first, with the top bit set while more follow: 0xac 0x02 gives
    // 44 + (2 << 7) = 300.
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t byte = 0;
        if (!nextByte(byte)) {
            return Read::cut;
        }
        hash.add(byte);
        // Four bytes have filled 28 bits, so the fifth has room for four more. Anything above 0x0f
        // would either lose bits or announce a sixth byte.
        if (shift == 28 && byte > 0x0f) {
            return damaged("a number too long");
        }
        value |= static_cast<uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return Read::ok;
        }
    }
    return damaged("a number too long");
}

// An entry goes into the record only once it has been read whole and found
// sound. Callers read the entry's value in a statement of its own before
// this: the order in which a call's arguments are worked out is the
// compiler's to choose.
RecordingReader::Read RecordingReader::keep(Read read, Entry entry, FrameRecord& record) {
    // A failed read passes through unchanged, so callers can return the result of keep directly.
    if (read == Read::ok) {
        record.entries.push_back(entry);
    }
    return read;
}

// Returns bad so that a reader can note the reason and give up in one statement. readHeader uses
// it for the text alone and returns its own result.
RecordingReader::Read RecordingReader::damaged(const std::string& text) {
    what = text;
    return Read::bad;
}
