// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/spoilt_recordings.h"

#include "board/clocked_recording.h"
#include "board/soak_games.h"
#include "replay/recording_format.h"
#include "support/recording_layout.h"

namespace {

// The header's own check made good again after a change to the header.
std::string withHeaderCheckRedone(std::string bytes, std::size_t headerEnd) {
    Fnv1a check;
    // The check fills the header's last four bytes, so the sum stops before them; headerEnd must
    // be at least 4.
    for (std::size_t index = 0; index + 4 < headerEnd; ++index) {
        check.add(static_cast<uint8_t>(bytes[index]));
    }
    for (int shift = 0; shift < 4; ++shift) {
        // Lowest byte first: shift 1 puts bits 8 to 15 at headerEnd - 3.
        bytes[headerEnd - 4 + shift] = static_cast<char>(check.value() >> (8 * shift));
    }
    return bytes;
}

}  // namespace

std::vector<Spoilt> spoiltRecordings(const std::string& soakFile, ScratchDir& dir) {
    const std::string whole = fileBytes(soakFile);
    const RecordingLayout layout = layoutOf(soakFile);
    const std::string slowedFile = dir.file("slowed.cwr");
    ClockedGame slowedGame;
    slowedGame.frameMilliseconds = 60;
    // The edits below index frameEnds up to 200, so a shorter recording must stop here.
    if (layout.frameEnds.size() < 250 || !recordClockedGame(slowedGame, slowedFile)) {
        return {};
    }
    const std::size_t versionAt = recordingMagicLength;
    const std::size_t gameVersionAt = versionAt + 3;

    std::string otherFormat = whole;
    // The header's check is left stale, yet the refusal expected names the format version.
    otherFormat[versionAt] = 2;
    std::string otherGame = whole;
    otherGame[gameVersionAt] = '9';
    // Without this the edit would be refused as a damaged header, which is what headerSpoilt, the
    // same edit alone, expects.
    otherGame = withHeaderCheckRedone(otherGame, layout.headerEnd);
    std::string headerSpoilt = whole;
    headerSpoilt[gameVersionAt] = '9';
    std::string checkEdited = whole;
    // frameEnds counts from 0, so entry 50 closes frame 51; one bit flips in the second byte from
    // its end.
    checkEdited[layout.frameEnds[50] - 2] ^= 0x10;
    std::string keyAdded = whole;
    // Goes in right after frame 61, so the replay first diverges at frame 62.
    keyAdded.insert(layout.frameEnds[60], std::string("\x82\x20", 2));
    // Keeps frames 1 to 201 whole; the last case below adds one byte to them and expects another
    // refusal.
    const std::string cut = whole.substr(0, layout.frameEnds[200]);

    return {
        {"an empty body", "", "the recording is empty"},
        {"no recording at all", "points: 999999\n", "not a chromawell recording"},
        {"another format", otherFormat, "a recording of format version 2"},
        {"another game version", otherGame, "a recording of chromawell 9"},
        {"a damaged header", headerSpoilt, "the recording is damaged: its header is damaged"},
        {"cut short", cut, "the recording ends early, after frame 201"},
        {"a frame's check edited, as for more points", checkEdited,
         "the replay diverges from the recording at frame 51"},
        {"a key press added", keyAdded, "the replay diverges from the recording at frame 62"},
        {"played slowly", fileBytes(slowedFile), "the game ran slower than real time"},
        {"ended before any game did", cut + "\x89", "the recording holds no game that ended"},
    };
}
