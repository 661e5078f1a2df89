// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/best_table.h"

#include <cctype>
#include <limits>
#include <sstream>

#include "platform/outside.h"

namespace {

// The most frames a kept game can have run: its length in milliseconds, which
// the listing shows, fits in 64 bits. No game runs for millions of years, so
// a line with more is damaged.
constexpr uint64_t longestGame = std::numeric_limits<uint64_t>::max() / frameMilliseconds;

// The length cap keeps what passes within the range of std::stoull: 19 digits are at most
// 9999999999999999999, below 2^64, so the conversions in readLine cannot throw.
bool allDigits(const std::string& text, std::size_t most) {
    if (text.empty() || text.size() > most) {
        return false;
    }
    for (const char c : text) {
        // The cast is needed because std::isdigit is undefined for a negative char, which a byte
        // above 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Whether `text` is `pattern` with a digit wherever the pattern has 9.
bool fitsPattern(const std::string& text, const std::string& pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[at])) != 0;
        if (pattern[at] == '9' ? !digit : text[at] != pattern[at]) {
            return false;
        }
    }
    return true;
}

// Checks the shape only, not the calendar. The fixed width, with the largest unit first, is what
// lets ranksBefore compare end times as plain text.
bool isEndTime(const std::string& text) {
    return fitsPattern(text, "9999-99-99T99:99:99Z");
}

// Assigns `game` only after every check has passed, so a refused line leaves it as it was.
bool readLine(const std::string& line, BestGame& game) {
    std::istringstream fields(line);
    std::string points, ended, frames, recording, more;
    if (!(fields >> points >> ended >> frames >> recording) || (fields >> more)) {
        return false;
    }
    // Rebuilding the line from its fields catches what stream extraction skips over: doubled
    // spaces, tabs, a trailing space or carriage return.
    if (!allDigits(points, 10) || !allDigits(frames, 19) || !isEndTime(ended) ||
        !isRecordingName(recording) ||
        line != points + ' ' + ended + ' ' + frames + ' ' + recording) {
        return false;
    }
    const unsigned long long pointsValue = std::stoull(points);
    // Ten digits can reach 9999999999, past the 2147483647 that the points can hold.
    if (pointsValue > static_cast<unsigned long long>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    const unsigned long long framesValue = std::stoull(frames);
    if (framesValue > longestGame) {
        return false;
    }
    game = {static_cast<int32_t>(pointsValue), ended, framesValue, recording};
    return true;
}

// Whether `game` ranks before `other`, which is already kept.
bool ranksBefore(const BestGame& game, const BestGame& other) {
    return game.points > other.points || (game.points == other.points && game.ended < other.ended);
}

}  // namespace

// In "20261216T012345Z-4242-1.cwr" the stamp takes 17 characters and the extension 4, which leaves
// "4242-1" to split at its first dash. Both halves must be digits, so a second dash is refused,
// and so is a slash that would lead out of the folder. The size test comes first because the
// substr lengths below would otherwise wrap around.
bool isRecordingName(const std::string& name) {
    const std::string stamp = "99999999T999999Z-";
    const std::string extension = ".cwr";
    if (name.size() <= stamp.size() + extension.size() ||
        !fitsPattern(name.substr(0, stamp.size()), stamp) ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    const std::string numbers =
        name.substr(stamp.size(), name.size() - stamp.size() - extension.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string::npos && allDigits(numbers.substr(0, dash), 10) &&
           allDigits(numbers.substr(dash + 1), 10);
}

// Games stay in the order of the text, neither sorted nor cut to ten; rankOf relies on that order
// being best first. A blank line counts as unreadable.
BestTable BestTable::read(const std::string& text) {
    BestTable table;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        BestGame game;
        if (readLine(line, game)) {
            table.ranked.push_back(game);
        } else {
            table.unreadable.push_back(line);
            table.unreadableNumbers.push_back(number);
        }
    }
    return table;
}

std::string BestTable::text() const {
    std::string text;
    for (const BestGame& game : ranked) {
        text += std::to_string(game.points) + ' ' + game.ended + ' ' + std::to_string(game.frames) +
                ' ' + game.recording + '\n';
    }
    for (const std::string& line : unreadable) {
        text += line + '\n';
    }
    return text;
}

// Walks past each game that the new one does not beat, so an equal game goes behind. With three
// games kept and none beaten, `at` ends at 3 and the rank is 4; with ten, it ends at 10 and the
// rank is 0.
std::size_t BestTable::rankOf(const BestGame& game) const {
    std::size_t at = 0;
    while (at < ranked.size() && !ranksBefore(game, ranked[at])) {
        ++at;
    }
    return at < bestGamesKept ? at + 1 : 0;
}

std::size_t BestTable::admit(const BestGame& game, std::vector<BestGame>& droppedOut) {
    const std::size_t rank = rankOf(game);
    if (rank == 0) {
        return 0;
    }
    ranked.insert(ranked.begin() + static_cast<std::ptrdiff_t>(rank - 1), game);
    // A loop, since a table read from text may already hold more than ten games; the lowest go
    // first.
    while (ranked.size() > bestGamesKept) {
        droppedOut.push_back(ranked.back());
        ranked.pop_back();
    }
    return rank;
}

bool BestTable::names(const std::string& recording) const {
    for (const BestGame& game : ranked) {
        if (game.recording == recording) {
            return true;
        }
    }
    return false;
}
