// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/recording_player.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/waiting.h"
#include "replay/file_report.h"
#include "replay/game_digest.h"

namespace {

// The most a replay at pace sleeps beyond what the game asked, to make up
// for frames it drew faster than the recorded game did.
constexpr uint32_t longestCatchUp = 100;

// A replay at pace looks for the viewer's Escape at least this often.
constexpr std::chrono::milliseconds longestNap{10};

const char* describe(EntryKind kind) {
    switch (kind) {
        case EntryKind::ticks:
            return "a clock reading";
        case EntryKind::noEvent:
        case EntryKind::keyDown:
        case EntryKind::quit:
            return "an event";
        case EntryKind::keysChanged:
        case EntryKind::keyToggle:
            return "the held keys";
        case EntryKind::soundOn:
        case EntryKind::soundOff:
            return "the sound";
        case EntryKind::seed:
            return "a new game's seed";
    }
    return "something else";
}

bool isEvent(const Entry* entry) {
    return entry != nullptr &&
           (entry->kind == EntryKind::keyDown || entry->kind == EntryKind::quit);
}

SDL_Event eventOf(const Entry& entry) {
    SDL_Event event{};
    if (entry.kind == EntryKind::quit) {
        event.type = SDL_QUIT;
        return event;
    }
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(entry.value);
    return event;
}

std::string headerProblem(HeaderResult result, const RecordingHeader& header,
                          const RecordingReader& reader) {
    switch (result) {
        case HeaderResult::ok:
            break;
        case HeaderResult::notARecording:
            return "not a chromawell recording";
        case HeaderResult::unknownVersion:
            return "a recording of format version " + std::to_string(header.version) +
                   ", but this game plays version " + std::to_string(recordingVersion);
        case HeaderResult::cutShort:
            return "the recording ends inside its header";
        case HeaderResult::damaged:
            return "the recording is damaged: " + reader.damage();
    }
    return {};
}

}  // namespace

std::unique_ptr<RecordingPlayer> RecordingPlayer::open(const std::string& path, bool keepsPace,
                                                       std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        problem = std::string("cannot open the recording: ") + std::strerror(errno);
        return nullptr;
    }
    return openStream(file, path, keepsPace, problem);
}

std::unique_ptr<RecordingPlayer> RecordingPlayer::openStream(std::FILE* file,
                                                             const std::string& path,
                                                             bool keepsPace, std::string& problem) {
    std::unique_ptr<RecordingPlayer> player(new RecordingPlayer(file, path, keepsPace));
    const HeaderResult result = player->reader.readHeader(player->recorded);
    if (result != HeaderResult::ok && std::ferror(file) != 0) {
        problem = std::string("cannot read the recording: ") + std::strerror(errno);
        return nullptr;
    }
    problem = headerProblem(result, player->recorded, player->reader);
    if (!problem.empty()) {
        return nullptr;
    }
    player->lastSeed = player->recorded.seed;
    player->loadNextRecord();
    return player;
}

RecordingPlayer::RecordingPlayer(std::FILE* file, std::string path, bool keepsPace)
    : file(file), path(std::move(path)), keepsPace(keepsPace), reader(file) {}

RecordingPlayer::~RecordingPlayer() {
    std::fclose(file);
}

void RecordingPlayer::loadNextRecord() {
    next = 0;
    switch (reader.readRecord(record)) {
        case RecordResult::frame:
            return;
        case RecordResult::last:
            if (record.entries.empty()) {
                now = Standing::exhausted;
            }
            return;
        case RecordResult::cutShort:
            reportFileProblem(path,
                              "the recording ends early, after frame " + std::to_string(frame - 1));
            endsEarly = true;
            now = Standing::exhausted;
            return;
        case RecordResult::damaged:
            fail("the recording is damaged in frame " + std::to_string(frame) + ": " +
                 reader.damage());
            return;
    }
}

void RecordingPlayer::gameEnded() {
    if (now == Standing::playing) {
        fail("the replay diverges from the recording at frame " + std::to_string(frame - 1) +
             ": the game quits there, the recording goes on");
    }
}

uint32_t RecordingPlayer::seed() {
    asked();
    if (!headerSeedGiven) {
        headerSeedGiven = true;
    } else if (const Entry* entry = take(EntryKind::seed)) {
        lastSeed = entry->value;
    }
    return lastSeed;
}

bool RecordingPlayer::pollEvent(SDL_Event& event) {
    watchViewer();
    if (now != Standing::playing) {
        return false;
    }
    const Entry* entry = peek();
    if (isEvent(entry)) {
        advance();
        emptyPollsInARow = 0;
        event = eventOf(*entry);
        return true;
    }
    if (emptyPollsInARow > 0) {
        // Empty polls in a row were written once. Only the re-binding polls
        // on after an empty poll, until a key comes, and then the frame's
        // event pump once more.
        if (emptyPollsInARow++ == 1) {
            return false;
        }
        diverge("the re-binding waits for a key the recording does not hold");
        return false;
    }
    if (take(EntryKind::noEvent) != nullptr) {
        emptyPollsInARow = 1;
    }
    return false;
}

const Uint8* RecordingPlayer::keyState() {
    asked();
    if (takeIf(EntryKind::keysChanged)) {
        const uint32_t count = record.entries[next - 1].value;
        for (uint32_t index = 0; index < count; ++index) {
            if (const Entry* toggle = take(EntryKind::keyToggle)) {
                heldKeys[toggle->value] ^= 1;
            }
        }
    }
    return heldKeys.data();
}

uint32_t RecordingPlayer::ticks() {
    asked();
    if (const Entry* entry = take(EntryKind::ticks)) {
        lastTicks = entry->value;
    }
    return lastTicks;
}

// The slot ends where the recorded one did: at the clock reading that
// follows the sleep. Whatever the game asks, that is at most what is left of
// a slot, and the catch-up.
void RecordingPlayer::delay(uint32_t milliseconds) {
    if (!keepsPace || now != Standing::playing) {
        return;
    }
    const uint32_t slotLeft = std::min(milliseconds, frameMilliseconds);
    const Entry* upcoming = peek();
    const bool readingNext = upcoming != nullptr && upcoming->kind == EntryKind::ticks;
    sleepUntilRecorded(readingNext ? upcoming->value : lastTicks + slotLeft,
                       slotLeft + longestCatchUp);
}

// Keeps the replay's clock in step with the recorded one, so that a frame the
// replay drew faster than the recorded game waits that much longer. But a
// long wait in the recording (a re-binding, a stalled machine) is skipped,
// and a replay that fell behind does not catch up, just as the game itself
// never does.
void RecordingPlayer::sleepUntilRecorded(uint32_t recordedTicks, uint32_t longest) {
    const Clock::time_point current = Clock::now();
    if (!paced) {
        paced = true;
        paceStart = current;
        paceStartTicks = lastTicks;
    }
    const auto sinceStart =
        std::chrono::milliseconds(static_cast<int32_t>(recordedTicks - paceStartTicks));
    const auto ahead =
        std::chrono::ceil<std::chrono::milliseconds>(paceStart + sinceStart - current);
    const auto longestSleep = std::chrono::milliseconds(longest);
    if (ahead <= std::chrono::milliseconds::zero() || ahead > longestSleep) {
        const auto sleep = ahead > longestSleep ? longestSleep : std::chrono::milliseconds::zero();
        paceStart = current + sleep;
        paceStartTicks = recordedTicks;
        sleepWatchingViewer(current + sleep);
        return;
    }
    sleepWatchingViewer(current + ahead);
}

// In naps, so that the viewer's Escape or close button (and Ctrl+C or
// SIGTERM, which SDL hands on as a close request) end the replay within a
// nap. The frame before is played and checked: nothing more needs to run.
void RecordingPlayer::sleepWatchingViewer(Clock::time_point wakeUp) {
    for (;;) {
        watchViewer();
        if (stopAsked) {
            now = Standing::quitAsked;
            return;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wakeUp - Clock::now());
        if (left <= std::chrono::milliseconds::zero()) {
            return;
        }
        SDL_Delay(static_cast<Uint32>(std::min(left, longestNap).count()));
    }
}

bool RecordingPlayer::soundRunning(bool) {
    asked();
    if (takeIf(EntryKind::soundOn)) {
        music = true;
    } else if (takeIf(EntryKind::soundOff)) {
        music = false;
    }
    return music;
}

void RecordingPlayer::frameDone() {
    asked();
    // The answers after the last frame are all given before another frame
    // starts; a frame that reaches the end mark is not in the recording.
    if (!failure && record.last) {
        diverge("the recording ends inside it");
        return;
    }
    if (now != Standing::playing) {
        return;
    }
    if (next != record.entries.size()) {
        diverge("the game asks for less than the recording holds");
        return;
    }
    Fnv1a check(record.entriesHash);
    addGameState(check);
    if (check.value() != record.check) {
        diverge("the game's state differs");
        return;
    }
    ++frame;
    if (stopAsked) {
        now = Standing::quitAsked;
        return;
    }
    loadNextRecord();
    if (!keepsPace) {
        offerThePlatformATurn();
    }
}

const Entry* RecordingPlayer::peek() const {
    return next < record.entries.size() ? &record.entries[next] : nullptr;
}

const Entry* RecordingPlayer::take(EntryKind kind) {
    if (now != Standing::playing) {
        return nullptr;
    }
    const Entry* entry = peek();
    if (entry != nullptr && entry->kind == kind) {
        advance();
        return entry;
    }
    const std::string reason = std::string("the game asks for ") + describe(kind) +
                               ", the recording holds " +
                               (entry != nullptr ? describe(entry->kind) : "no more");
    diverge(reason.c_str());
    return nullptr;
}

bool RecordingPlayer::takeIf(EntryKind kind) {
    const Entry* entry = peek();
    if (now != Standing::playing || entry == nullptr || entry->kind != kind) {
        return false;
    }
    advance();
    return true;
}

// Once the answers after the last frame are all given, there is nothing
// more to play.
void RecordingPlayer::advance() {
    ++next;
    if (record.last && next == record.entries.size()) {
        now = Standing::exhausted;
    }
}

void RecordingPlayer::asked() {
    emptyPollsInARow = 0;
}

// The viewer's own keys mean nothing to the replay but Escape, and the
// window's close button; both end it after the frame.
void RecordingPlayer::watchViewer() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
            stopAsked = true;
        }
    }
}

void RecordingPlayer::diverge(const char* reason) {
    fail("the replay diverges from the recording at frame " + std::to_string(frame) + ": " +
         reason);
}

void RecordingPlayer::fail(const std::string& text) {
    reportFileProblem(path, text);
    failure = true;
    now = Standing::exhausted;
}
