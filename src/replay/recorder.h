// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "input/key_bindings.h"
#include "platform/outside.h"
#include "platform/recorded_keys.h"
#include "replay/recording_format.h"

// Plays a game on another world (the live one) and writes down every answer
// that world gives, with a check of the game's state after every frame, into
// a recording a Player can play back. The file is flushed at least once a
// second, so a game that crashes keeps all but its last second. A write that
// fails stops the recording with one line on standard error; the game plays
// on. Game thread only.
class Recorder final : public Outside {
  public:
    // Creates or replaces the file and writes its header: the inner world's
    // first seed, which the first game then plays with, and the bindings in
    // force. Null, with the reason in `problem`, if it cannot be written.
    static std::unique_ptr<Recorder> create(const std::string& path, Outside& inner,
                                            const std::array<SDLKey, actionCount>& bindings,
                                            std::string& problem);
    // The same into a stream the caller opened for writing, such as one
    // open_memstream made; `name` stands for it in reports. The Recorder
    // closes the stream.
    static std::unique_ptr<Recorder> createOn(std::FILE* file, const std::string& name,
                                              Outside& inner,
                                              const std::array<SDLKey, actionCount>& bindings,
                                              std::string& problem);
    // Finishes the recording if finish has not.
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the end mark and closes the file; false if the recording could
    // not be written whole (and was reported).
    bool finish();
    // For a game that cannot go on: ends the recording where its last whole
    // frame ends, without the end mark, and closes the file. Its replay plays
    // every frame and then says the recording was cut short. False if the
    // recording could not be written (and was reported).
    bool keepWholeFrames();
    // A finished recording of the game so far, while the game plays on: the
    // frames recorded up to now, whole, then the end mark, in a new file at
    // `copyPath` (created or replaced). For a player who keeps a game that
    // has not ended, such as the page's "Save this game". Only for a
    // recording made by create, into a file; false, with the reason in
    // `problem`, if the copy could not be made.
    bool copyWholeFrames(const std::string& copyPath, std::string& problem);
    // The frames recorded so far.
    uint64_t frames() const { return framesDone; }

    uint32_t seed() override;
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override;
    uint32_t ticks() override;
    void delay(uint32_t milliseconds) override;
    bool soundRunning(bool streamRuns) override;
    void frameDone() override;
    Standing standing() const override { return inner.standing(); }

  private:
    using Clock = std::chrono::steady_clock;

    Recorder(std::FILE* file, std::string path, Outside& inner);
    bool writeHeader(uint32_t firstSeed, const std::array<SDLKey, actionCount>& bindings);
    void put(uint8_t byte);
    void putNumber(uint32_t value);
    void put32(uint32_t value);
    void putEntry(uint8_t byte);
    void asked();
    void flushIfDue();
    void stop();
    bool close();

    std::FILE* file;
    std::string path;
    off_t written = 0;         // bytes put into the file so far
    off_t wholeFramesEnd = 0;  // where the header or the last whole frame ends
    Outside& inner;
    Fnv1a frameHash;
    uint32_t headerSeed = 0;
    bool headerSeedGiven = false;
    uint32_t lastTicks = 0;
    bool lastPollEmpty = false;
    bool music = false;
    std::array<Uint8, recordedKeyCodeEnd> heldKeys{};  // by recorded code
    Clock::time_point lastFlush;
    bool failed = false;
    uint64_t framesDone = 0;
};
