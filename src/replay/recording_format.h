// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The recording file, as the Recorder writes it and the RecordingReader
// reads it. All numbers are little-endian; "u" is an unsigned LEB128 number
// of at most five bytes. Key codes are the desktop's, below
// recordedKeyCodeEnd, whichever build wrote them (platform/recorded_keys.h).
//
// Header:
//   magic     "chromawell recording\n"
//   version   u16, recordingVersion
//   game      u8 length (at most maxGameVersionLength), then the game's version text
//   seed      u32, the first game's seed
//   bindings  7 × u16, the key codes of LEFT, RIGHT, UP, DOWN, A, B and PAUSE
//   check     u32, FNV-1a of every header byte before it
//
// Then entries, each a tag and what follows it, in the order the game asked:
//   0x00-0x7f  a clock reading that many milliseconds after the one before
//   0x80 u     a clock reading u milliseconds after the one before (mod 2^32),
//              u below clockStepLimit
//   0x81       an empty event poll; polls in a row with nothing asked between
//              them are written once
//   0x82 u     a key press of key code u
//   0x83       a close request
//   0x84 u u…  the held keys changed since the last frame: a count, then the
//              key codes that went down or up
//   0x85       from now on the music plays: the sound stream runs
//   0x86       from now on the music is silent
//   0x87 u32   a new game's seed
//   0x88 u32   the end of a frame: FNV-1a over the bytes of its entries (this
//              one's tag not included), then over the game's state after it
//   0x89       the end of the recording

#include <cstddef>
#include <cstdint>

constexpr char recordingMagic[] = "chromawell recording\n";
constexpr std::size_t recordingMagicLength = sizeof recordingMagic - 1;
constexpr uint16_t recordingVersion = 1;
constexpr std::size_t maxGameVersionLength = 64;

// Clock steps stay below this. The game compares its readings as signed
// 32-bit differences, to which a step of 2^31 milliseconds or more is the
// clock going backwards. A game records one only if its clock did go back,
// or if it stood still for nearly 25 days between two readings, and then
// its own next sleep would have lasted weeks.
constexpr uint32_t clockStepLimit = uint32_t{1} << 31;

// A frame's entries, at most: far beyond what a frame's event pump or a whole
// re-binding asks.
constexpr std::size_t maxEntriesPerFrame = 1 << 16;

namespace tag {
constexpr uint8_t shortTicksEnd = 0x80;  // below it: a clock reading in the tag itself
constexpr uint8_t ticks = 0x80;
constexpr uint8_t noEvent = 0x81;
constexpr uint8_t keyDown = 0x82;
constexpr uint8_t quit = 0x83;
constexpr uint8_t keysChanged = 0x84;
constexpr uint8_t soundOn = 0x85;
constexpr uint8_t soundOff = 0x86;
constexpr uint8_t seed = 0x87;
constexpr uint8_t frameEnd = 0x88;
constexpr uint8_t end = 0x89;
}  // namespace tag

// 32-bit FNV-1a, byte by byte.
class Fnv1a {
  public:
    Fnv1a() = default;
    explicit Fnv1a(uint32_t start) : hash(start) {}

    void add(uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    }
    void add32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            add(static_cast<uint8_t>(value >> shift));
        }
    }
    uint32_t value() const { return hash; }

  private:
    uint32_t hash = 2166136261u;
};
