// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Reads the board server's command line as pairs of an option and its value, starting from the
// defaults in BoardOptions and overwriting one setting for each pair. Numeric values pass through
// number(), which checks the whole text and its range before anything is stored. The first --help
// or misuse ends the reading: the usage is printed, `status` becomes 0 or 2, and no options are
// returned. On success `status` is left alone, so it means something only when nothing comes back.
// An option given twice keeps its last value.
const char* const usage =
    "usage: chromawell-board [OPTION VALUE]...\n"
    "Serves the chromawell web page and a board of best games, each game replayed\n"
    "before it counts.\n"
    "  --address ADDRESS            listen here (127.0.0.1)\n"
    "  --port PORT                  on this port, 0 for any free one (8000)\n"
    "  --database FILE              keep the board in this SQLite file (board.sqlite)\n"
    "  --database postgresql://...  or in this PostgreSQL database, which several\n"
    "                               servers may share\n"
    "  --web FOLDER                 serve the page from here (build/web)\n"
    "  --max-recording-bytes N      refuse larger recordings (4194304)\n"
    "  --max-frames N               refuse recordings of more frames (1000000)\n"
    "  --replay-seconds N           refuse a recording whose replay takes longer (30)\n"
    "  --replays-at-once N          answer 503 beyond this many replays (2)\n"
    "  --requests-per-minute N      answer 429 to an address asking more often (60)\n"
    "  --client-seconds N           cut off a client silent this long (10)\n"
    "  --body-seconds N             cut off a recording still coming after this long (60)\n"
    "  --threads N                  serve this many connections at once (8)\n";

// `end` equals `text` when no number was found, as for "abc", and stops at the "x" of "80x"; both
// are refused. errno is cleared first because strtoll sets it on overflow but does not reset it on
// success. `value` is written even when the result is false, so the result must be checked before
// using it.
bool number(const char* text, long long least, long long most, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= least && value <= most;
}

}  // namespace

std::optional<BoardOptions> readBoardOptions(int argc, const char* const* argv, std::FILE* out,
                                             std::FILE* err, int& status) {
    BoardOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string option = argv[index];
        // Tested before the check for a value, so that --help works as the last argument. Right
        // after another option it is taken as that option's value instead.
        if (option == "--help" || option == "-h") {
            std::fputs(usage, out);
            status = 0;
            return std::nullopt;
        }
        if (index + 1 >= argc) {
            std::fprintf(err, "chromawell-board: %s: unknown, or without its value\n%s",
                         option.c_str(), usage);
            status = 2;
            return std::nullopt;
        }
        const char* value = argv[++index];
        long long n = 0;
        // Turns false only when a known numeric option has a bad value. The chain then falls
        // through to the last branch, which uses it to tell the two errors apart: "--port 70000"
        // is "not a number in range", while "--prot 80" leaves it true and is an "unknown option".
        bool good = true;
        // The fields this bounds include an int, so the cap keeps the casts below from losing
        // anything.
        constexpr long long most = std::numeric_limits<int>::max();
        if (option == "--address") {
            options.address = value;
        } else if (option == "--database") {
            options.database = value;
        } else if (option == "--web") {
            options.web = value;
        } else if (option == "--port" && (good = number(value, 0, 65535, n))) {
            options.port = static_cast<int>(n);
        } else if (option == "--max-recording-bytes" && (good = number(value, 1, most, n))) {
            options.recordingBytes = static_cast<std::size_t>(n);
        } else if (option == "--max-frames" && (good = number(value, 1, most, n))) {
            options.replay.frames = static_cast<uint64_t>(n);
        } else if (option == "--replay-seconds" && (good = number(value, 1, 3600, n))) {
            options.replay.time = std::chrono::seconds(n);
        } else if (option == "--replays-at-once" && (good = number(value, 1, 1024, n))) {
            options.replaysAtOnce = static_cast<int>(n);
        } else if (option == "--requests-per-minute" && (good = number(value, 1, most, n))) {
            options.requestsPerMinute = static_cast<int>(n);
        } else if (option == "--client-seconds" && (good = number(value, 1, 3600, n))) {
            options.clientSeconds = static_cast<int>(n);
        } else if (option == "--body-seconds" && (good = number(value, 1, 3600, n))) {
            options.bodySeconds = static_cast<int>(n);
        } else if (option == "--threads" && (good = number(value, 1, 1024, n))) {
            options.threads = static_cast<int>(n);
        } else {
            std::fprintf(err, "chromawell-board: %s %s: %s\n%s", option.c_str(), value,
                         good ? "unknown option" : "not a number in range", usage);
            status = 2;
            return std::nullopt;
        }
    }
    return options;
}
