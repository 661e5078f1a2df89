// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/alsa_capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
// Left and right floats together make 44100 * 2 * 4 = 352800 bytes a second, so one 5 ms interval
// is worth 1764 bytes.
constexpr double bytesPerSecond = AlsaCapture::sampleRate * 2 * sizeof(float);
constexpr std::chrono::milliseconds readInterval{5};
constexpr std::size_t firstReadBytes = 2048;

std::string asoundrc(const std::string& pipePath) {
    return "pcm.!default {\n"
           "  type file\n"
           "  slave.pcm \"null\"\n"
           "  file \"" +
           pipePath +
           "\"\n"
           "  format \"raw\"\n"
           "}\n";
}

}  // namespace

// The cast to whole frames comes before the doubling, so the limit is an even number of floats:
// 0.5 s gives 22050 frames and 44100 floats.
AlsaCapture::AlsaCapture(const ScratchDir& home, double keepSeconds)
    : keepFloats(static_cast<std::size_t>(keepSeconds * sampleRate) * 2) {
    const std::string pipePath = home.file("capture.fifo");
    if (mkfifo(pipePath.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make " + pipePath);
    }
    home.write(".asoundrc", asoundrc(pipePath));
    // Open before the game starts: its writer then finds a reader waiting.
    fd = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + pipePath);
    }
    kept.reserve(keepFloats);
    // The thread starts last, once the descriptor and the reserved buffer it uses are ready.
    reader = std::thread([this] { readPaced(); });
}

AlsaCapture::~AlsaCapture() {
    // The join must come before the close, or the thread could read a closed descriptor. It is
    // short, as the reads don't block.
    stopping = true;
    reader.join();
    close(fd);
}

// Never takes more than real time allows since the first bytes arrived: a
// faster reader would make the game's callback run flat out.
void AlsaCapture::readPaced() {
    std::vector<char> chunk(1 << 16);
    std::vector<char> partial;  // bytes of a float split across reads
    bool started = false;
    Clock::time_point start;
    double taken = 0;
    while (!stopping) {
        std::this_thread::sleep_for(readInterval);
        double allowed = firstReadBytes;
        if (started) {
            const std::chrono::duration<double> elapsed = Clock::now() - start;
            // The first read of 2048 bytes counts too: 5 ms later 1764 - 2048 is negative, so that
            // round is skipped. At 100 ms the total allowed is 35280 bytes.
            allowed = elapsed.count() * bytesPerSecond - taken;
        }
        // This also keeps a negative allowance from the cast to an unsigned size below.
        if (allowed < 1) {
            continue;
        }
        const std::size_t wanted = std::min(chunk.size(), static_cast<std::size_t>(allowed));
        const ssize_t got = read(fd, chunk.data(), wanted);
        if (got <= 0) {
            continue;  // no writer yet, or nothing written yet
        }
        if (!started) {
            started = true;
            start = Clock::now();
        }
        // Bytes that are later dropped count as well, since the pace covers the whole stream and
        // not just the kept part.
        taken += static_cast<double>(got);
        partial.insert(partial.end(), chunk.begin(), chunk.begin() + got);
        const std::size_t whole = partial.size() / sizeof(float);
        std::lock_guard<std::mutex> lock(mutex);
        arrival = start;
        // The buffer never outgrows its limit, so the subtraction can't wrap. Once it is full,
        // nothing more is copied.
        const std::size_t keep = std::min(whole, keepFloats - kept.size());
        const std::size_t oldSize = kept.size();
        kept.resize(oldSize + keep);
        std::memcpy(kept.data() + oldSize, partial.data(), keep * sizeof(float));
        // Erases every whole float, kept or not, so at most three bytes wait for the next read: of
        // 10 bytes, two floats go and 2 bytes stay.
        partial.erase(partial.begin(), partial.begin() + whole * sizeof(float));
    }
}

bool AlsaCapture::waitUntilFull(std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (kept.size() == keepFloats) {
                return true;
            }
        }
        // Checked after the look at the buffer, so even a zero timeout looks once.
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<float> AlsaCapture::samples() const {
    std::lock_guard<std::mutex> lock(mutex);
    // The copy is made under the lock, because the reader may be growing the buffer.
    return kept;
}

std::optional<Clock::time_point> AlsaCapture::firstBytes() const {
    std::lock_guard<std::mutex> lock(mutex);
    return arrival;
}
