// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/recorded_keys.h"
#include "replay/file_report.h"
#include "replay/game_digest.h"

namespace {

// Passes the game's questions on to inner, returns the answers and writes down what a replay needs
// as tagged entries. putEntry adds each byte to frameHash and hands it to put; frameDone carries
// that hash on over the game's state and closes the frame with it. createOn gives out a Recorder
// only once the header is written. After a failed write put writes nothing more, while answers
// still reach the game. finish and keepWholeFrames both end the recording and leave file null.
constexpr auto flushInterval = std::chrono::seconds(1);

std::string gameVersion() {
    return std::string(CHROMAWELL_VERSION).substr(0, maxGameVersionLength);
}

}  // namespace

std::unique_ptr<Recorder> Recorder::create(const std::string& path, Outside& inner,
                                           const std::array<SDLKey, actionCount>& bindings,
                                           std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        problem = std::string("cannot create the recording: ") + std::strerror(errno);
        return nullptr;
    }
    return createOn(file, path, inner, bindings, problem);
}

std::unique_ptr<Recorder> Recorder::createOn(std::FILE* file, const std::string& name,
                                             Outside& inner,
                                             const std::array<SDLKey, actionCount>& bindings,
                                             std::string& problem) {
    std::unique_ptr<Recorder> recorder(new Recorder(file, name, inner));
    if (!recorder->writeHeader(inner.seed(), bindings)) {
        // Read before the return destroys recorder, whose destructor closes the file and may
        // change errno.
        problem = std::string("cannot write the recording: ") + std::strerror(errno);
        return nullptr;
    }
    return recorder;
}

Recorder::Recorder(std::FILE* file, std::string path, Outside& inner)
    : file(file), path(std::move(path)), inner(inner), lastFlush(Clock::now()) {}

Recorder::~Recorder() {
    finish();
}

bool Recorder::writeHeader(uint32_t firstSeed, const std::array<SDLKey, actionCount>& bindings) {
    // Kept for the first call of seed(), which must return this value without asking inner again.
    headerSeed = firstSeed;
    std::vector<uint8_t> header(recordingMagic, recordingMagic + recordingMagicLength);
    // Low byte first, upper half dropped: 0x1234 goes in as 0x34, 0x12, and the seed takes two
    // calls.
    const auto add16 = [&header](uint32_t value) {
        header.push_back(static_cast<uint8_t>(value));
        header.push_back(static_cast<uint8_t>(value >> 8));
    };
    add16(recordingVersion);
    const std::string version = gameVersion();
    header.push_back(static_cast<uint8_t>(version.size()));
    header.insert(header.end(), version.begin(), version.end());
    add16(firstSeed);
    add16(firstSeed >> 16);
    for (const SDLKey key : bindings) {
        add16(recordedKeyCode(static_cast<uint32_t>(key)));
    }
    Fnv1a check;
    for (const uint8_t byte : header) {
        check.add(byte);
    }
    for (const uint8_t byte : header) {
        put(byte);
    }
    put32(check.value());
    // A game that stops inside its first frame is cut back to the header alone.
    wholeFramesEnd = written;
    return !failed && std::fflush(file) == 0;
}

bool Recorder::finish() {
    // The destructor calls this again after an explicit finish or keepWholeFrames; the outcome
    // stays the same.
    if (file == nullptr) {
        return !failed;
    }
    put(tag::end);
    if (!failed && (std::fflush(file) != 0 || std::ferror(file) != 0)) {
        stop();
    }
    return close();
}

// The frame the game was in when it stopped has only its first entries, and
// part of it may already be in the file from the last flush.
bool Recorder::keepWholeFrames() {
    if (file == nullptr) {
        return !failed;
    }
    // The flush has to come before the cut: bytes still buffered would otherwise be written by
    // fclose after it.
    if (!failed && (std::fflush(file) != 0 || ftruncate(fileno(file), wholeFramesEnd) != 0)) {
        stop();
    }
    return close();
}

bool Recorder::copyWholeFrames(const std::string& copyPath, std::string& problem) {
    if (file == nullptr || failed) {
        problem = "the recording has stopped";
        return false;
    }
    // The copy is read back through a second stream, which sees only what has left this one's
    // buffer.
    if (std::fflush(file) != 0) {
        stop();
        problem = std::string("the recording stopped: ") + std::strerror(errno);
        return false;
    }
    std::string bytes(static_cast<std::size_t>(wholeFramesEnd), '\0');
    std::FILE* source = std::fopen(path.c_str(), "rb");
    const bool read =
        source != nullptr && std::fread(bytes.data(), 1, bytes.size(), source) == bytes.size();
    if (source != nullptr) {
        std::fclose(source);
    }
    // From here on a failure concerns the copy alone: failed stays unset and the recording goes
    // on.
    if (!read) {
        problem = std::string("cannot read the recording back: ") + std::strerror(errno);
        return false;
    }
    bytes.push_back(static_cast<char>(tag::end));
    std::FILE* copy = std::fopen(copyPath.c_str(), "wb");
    const bool written =
        copy != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), copy) == bytes.size();
    // A copy that was opened is closed even after a short write, and a failing fclose counts,
    // since buffered bytes may reach the file only then.
    if ((copy != nullptr && std::fclose(copy) != 0) || !written) {
        problem = std::string("cannot write the copy: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool Recorder::close() {
    if (std::fclose(file) != 0 && !failed) {
        stop();
    }
    file = nullptr;
    return !failed;
}

uint32_t Recorder::seed() {
    asked();
    // The first seed stands in the header, so it gets no entry; later ones are written as a tag
    // and four bytes, lowest first.
    if (!headerSeedGiven) {
        headerSeedGiven = true;
        return headerSeed;
    }
    const uint32_t value = inner.seed();
    putEntry(tag::seed);
    for (int shift = 0; shift < 32; shift += 8) {
        putEntry(static_cast<uint8_t>(value >> shift));
    }
    return value;
}

// Only key presses and close requests change the game; releases, the mouse
// and the window's comings and goings pass by unwritten.
bool Recorder::pollEvent(SDL_Event& event) {
    // Not asked(), which would clear lastPollEmpty and have every empty poll of a run written.
    flushIfDue();
    const bool polled = inner.pollEvent(event);
    if (!polled) {
        // Empty, empty, key, empty is written as noEvent, keyDown, noEvent. An event that goes
        // unwritten leaves the flag alone, so empty, mouse move, empty gives a single noEvent.
        if (!lastPollEmpty) {
            putEntry(tag::noEvent);
        }
        lastPollEmpty = true;
        return false;
    }
    if (event.type == SDL_KEYDOWN) {
        lastPollEmpty = false;
        putEntry(tag::keyDown);
        putNumber(recordedKeyCode(static_cast<uint32_t>(event.key.keysym.sym)));
    } else if (event.type == SDL_QUIT) {
        lastPollEmpty = false;
        putEntry(tag::quit);
    }
    return true;
}

const Uint8* Recorder::keyState() {
    asked();
    const Uint8* state = inner.keyState();
    // Built afresh under recorded codes; should several keys share a code, it counts as held while
    // at least one of them is down.
    std::array<Uint8, recordedKeyCodeEnd> held{};
    for (uint32_t key = 0; key < SDLK_LAST; ++key) {
        if (state[key] != 0) {
            held[recordedKeyCode(key)] = 1;
        }
    }
    std::vector<uint32_t> changed;
    for (uint32_t code = 0; code < recordedKeyCodeEnd; ++code) {
        // An entry lists flips, not states: a key held over ten frames is written twice, once
        // going down and once coming up. The replay toggles the listed codes.
        if (held[code] != heldKeys[code]) {
            heldKeys[code] = held[code];
            changed.push_back(code);
        }
    }
    if (!changed.empty()) {
        putEntry(tag::keysChanged);
        putNumber(static_cast<uint32_t>(changed.size()));
        for (const uint32_t key : changed) {
            putNumber(key);
        }
    }
    return state;
}

uint32_t Recorder::ticks() {
    asked();
    const uint32_t value = inner.ticks();
    // Unsigned subtraction survives the clock's wrap: 5 after 0xfffffffe gives 7. lastTicks starts
    // at 0, so the first reading is written whole.
    const uint32_t since = value - lastTicks;
    lastTicks = value;
    // 16 ms takes the single byte 0x10; 200 ms takes three, 0x80, 0xc8, 0x01.
    if (since < tag::shortTicksEnd) {
        putEntry(static_cast<uint8_t>(since));
    } else {
        putEntry(tag::ticks);
        putNumber(since);
    }
    return value;
}

void Recorder::delay(uint32_t milliseconds) {
    inner.delay(milliseconds);
}

bool Recorder::soundRunning(bool streamRuns) {
    asked();
    const bool running = inner.soundRunning(streamRuns);
    // music starts false, so a game that begins silent writes nothing until the sound runs.
    if (running != music) {
        music = running;
        putEntry(running ? tag::soundOn : tag::soundOff);
    }
    return running;
}

void Recorder::frameDone() {
    inner.frameDone();
    asked();
    // Continues from the entries' hash; the replay starts its own check from the same point.
    Fnv1a check = frameHash;
    addGameState(check);
    put(tag::frameEnd);
    put32(check.value());
    // Moves only once the check is counted, so that a cut or a copy ends between frames.
    wholeFramesEnd = written;
    frameHash = Fnv1a();
    ++framesDone;
}

// Any question but an event poll ends a run of empty polls.
void Recorder::asked() {
    lastPollEmpty = false;
    flushIfDue();
}

void Recorder::putNumber(uint32_t value) {
    // Tests after the first byte, so that 0 still writes one. 300 becomes 0xac, 0x02: the low
    // seven bits with the continuation bit, then the rest.
    do {
        const uint8_t low = value & 0x7f;
        value >>= 7;
        putEntry(value != 0 ? (low | 0x80) : low);
    } while (value != 0);
}

// Every byte of an entry counts towards its frame's check; the header and the
// checks themselves do not.
void Recorder::putEntry(uint8_t byte) {
    frameHash.add(byte);
    put(byte);
}

void Recorder::put32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        put(static_cast<uint8_t>(value >> shift));
    }
}

void Recorder::put(uint8_t byte) {
    if (!failed && std::fputc(byte, file) == EOF) {
        stop();
    }
    // Counts on after a failure too; the users of wholeFramesEnd test failed first.
    ++written;
}

void Recorder::flushIfDue() {
    // No timer runs: a flush happens only when the game asks something after the interval has
    // passed.
    const Clock::time_point now = Clock::now();
    if (failed || now - lastFlush < flushInterval) {
        return;
    }
    lastFlush = now;
    if (std::fflush(file) != 0) {
        stop();
    }
}

void Recorder::stop() {
    // Callers test failed first, so this reports once. errno must still be that of the failing
    // call.
    failed = true;
    reportFileProblem(path, std::string("the recording stopped: ") + std::strerror(errno));
}
