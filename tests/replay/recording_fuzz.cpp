// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any file handed to --replay is read without a crash, a hang or an
// allocation beyond one frame's entries, and every key code the reader hands
// on indexes SDL's key-state table. Inputs whose first byte is odd get a
// valid header before them, so that the fuzzer reaches the frames behind it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/recorder.h"
#include "replay/recording_reader.h"

namespace {

// A live world that only ever gives a seed: enough to write a header.
class SeedOnly final : public Outside {
  public:
    uint32_t seed() override { return 42; }
    bool pollEvent(SDL_Event&) override { return false; }
    const Uint8* keyState() override { return keys; }
    uint32_t ticks() override { return 0; }
    void delay(uint32_t) override {}
    bool soundRunning(bool) override { return false; }
    void frameDone() override {}
    Standing standing() const override { return Standing::playing; }

  private:
    Uint8 keys[SDLK_LAST] = {};
};

std::string validHeader() {
    char path[] = "/tmp/chromawell-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        std::abort();
    }
    close(fd);
    SeedOnly world;
    std::string problem;
    Recorder::create(path, world, {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_l, SDLK_p, SDLK_SPACE},
                     problem)
        .reset();
    std::FILE* file = std::fopen(path, "rb");
    std::string header;
    for (int byte = std::getc(file); byte != EOF; byte = std::getc(file)) {
        header.push_back(static_cast<char>(byte));
    }
    std::fclose(file);
    unlink(path);
    // Without the end mark the recorder put after it.
    header.pop_back();
    return header;
}

void checkKeys(const FrameRecord& record) {
    if (record.entries.size() > maxEntriesPerFrame + SDLK_LAST + 1) {
        std::abort();
    }
    for (const Entry& entry : record.entries) {
        const bool isKey = entry.kind == EntryKind::keyDown || entry.kind == EntryKind::keyToggle;
        if (isKey && entry.value >= SDLK_LAST) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string header = validHeader();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0) {
        bytes = header + bytes.substr(1);
    }
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (file == nullptr) {
        return 0;
    }
    RecordingReader reader(file);
    RecordingHeader recorded;
    if (reader.readHeader(recorded) == HeaderResult::ok) {
        for (const SDLKey key : recorded.bindings) {
            if (key >= SDLK_LAST) {
                std::abort();
            }
        }
        FrameRecord record;
        RecordResult result = RecordResult::frame;
        while ((result = reader.readRecord(record)) == RecordResult::frame) {
            checkKeys(record);
        }
        if (result == RecordResult::last) {
            checkKeys(record);
        }
    }
    std::fclose(file);
    return 0;
}
