// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/outside.h"
#include "replay/recording_reader.h"

// Gives the game the answers of a recording, in the order it asks for them,
// and checks every frame's state against the recorded one. Each frame is read
// whole before it plays, so a recording cut short plays the frames it holds.
// A recording that diverges from the game, or is damaged, ends the replay
// with one line on standard error naming the file, the frame and the reason.
// The viewer's Escape or close button ends the replay after the frame, or at
// once while a replay at pace sleeps between frames. Game thread only.
class RecordingPlayer final : public Outside {
  public:
    // keepsPace: sleep so that frames follow each other as they were
    // recorded, never longer than a slot and a catch-up of 100 ms between
    // two frames; otherwise run them as fast as they come.
    // Null, with the reason in `problem`, if the file cannot be opened or its
    // header read.
    static std::unique_ptr<RecordingPlayer> open(const std::string& path, bool keepsPace,
                                                 std::string& problem);
    // The same from a stream the caller opened for reading, such as one
    // fmemopen made over a recording in memory; `name` stands for it in
    // reports. The player closes the stream, even when it returns null.
    static std::unique_ptr<RecordingPlayer> openStream(std::FILE* file, const std::string& name,
                                                       bool keepsPace, std::string& problem);
    ~RecordingPlayer() override;
    RecordingPlayer(const RecordingPlayer&) = delete;
    RecordingPlayer& operator=(const RecordingPlayer&) = delete;

    const RecordingHeader& header() const { return recorded; }
    // The replay diverged or met a damaged frame.
    bool failed() const { return failure; }
    // The recording ended before its end mark: its frames played, but the
    // game it holds was never finished.
    bool cutShort() const { return endsEarly; }
    // The game quit by itself: unless the recording ended there too, the
    // replay diverged.
    void gameEnded();

    uint32_t seed() override;
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override;
    uint32_t ticks() override;
    void delay(uint32_t milliseconds) override;
    bool soundRunning(bool streamRuns) override;
    void frameDone() override;
    Standing standing() const override { return now; }

  private:
    using Clock = std::chrono::steady_clock;

    RecordingPlayer(std::FILE* file, std::string path, bool keepsPace);
    void loadNextRecord();
    const Entry* peek() const;
    const Entry* take(EntryKind kind);
    bool takeIf(EntryKind kind);
    void advance();
    void asked();
    void watchViewer();
    void sleepUntilRecorded(uint32_t recordedTicks, uint32_t longest);
    void sleepWatchingViewer(Clock::time_point wakeUp);
    void diverge(const char* reason);
    void fail(const std::string& text);

    std::FILE* file;
    std::string path;
    bool keepsPace;
    RecordingReader reader;
    RecordingHeader recorded;
    FrameRecord record;
    std::size_t next = 0;  // the record's next entry
    uint64_t frame = 1;    // the frame the record belongs to, from 1 on
    Standing now = Standing::playing;
    bool failure = false;
    bool endsEarly = false;
    bool stopAsked = false;
    bool headerSeedGiven = false;
    uint32_t lastSeed = 0;
    uint32_t lastTicks = 0;
    bool music = false;
    std::array<Uint8, SDLK_LAST> heldKeys{};
    int emptyPollsInARow = 0;
    bool paced = false;
    Clock::time_point paceStart;
    uint32_t paceStartTicks = 0;
};
