// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/board_answer.h"

#include <nlohmann/json.hpp>

#include "platform/board_submission.h"

namespace {

using nlohmann::json;

// The board's words as one line of plain text.
std::string shown(const std::string& text) {
    // Works on a copy and replaces bytes one for one, so the text keeps its length, and a line
    // break inside a name cannot split the line printed for a game.
    std::string line = text;
    for (char& byte : line) {
        // Plain char may be signed, and then a UTF-8 byte such as 0xC3 would be negative, pass the
        // test for less than 0x20 and turn accented letters into question marks.
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value == 0x7f) {
            byte = '?';
        }
    }
    return line;
}

BoardVerdict notABoards(long httpStatus, const char* what) {
    return {boardUnreachable,
            {},
            "the answer is not a board's: HTTP " + std::to_string(httpStatus) + ", " + what};
}

// "Entered at rank 3: 1200 points by Ann (game 17)", or false for a game
// that lacks any of these.
bool gameLine(const json& game, bool already, std::string& line) {
    // The order matters: contains() comes before each operator[], which on a const object needs
    // the key to exist, and the type tests come before get(), which throws on a value of the wrong
    // type.
    if (!game.is_object() || !game.contains("rank") || !game["rank"].is_number_integer() ||
        !game.contains("points") || !game["points"].is_number_integer() || !game.contains("id") ||
        !game["id"].is_number_integer() || !game.contains("name") || !game["name"].is_string()) {
        return false;
    }
    line = std::string(already ? "Already on the board at rank " : "Entered at rank ") +
           std::to_string(game["rank"].get<int64_t>()) + ": " +
           std::to_string(game["points"].get<int64_t>()) + " points by " +
           shown(game["name"].get<std::string>()) + " (game " +
           std::to_string(game["id"].get<int64_t>()) + ")";
    return true;
}

// All or nothing: one malformed game discards the lines already gathered, so a verdict never mixes
// games with a problem.
BoardVerdict gamesHeld(long httpStatus, const json& answer) {
    if (!answer.contains("games") || !answer["games"].is_array() || answer["games"].empty()) {
        return notABoards(httpStatus, "without the games entered");
    }
    const bool already = httpStatus == 200;
    BoardVerdict verdict;
    for (const json& game : answer["games"]) {
        std::string line;
        if (!gameLine(game, already, line)) {
            return notABoards(httpStatus, "a game without its rank, points, name or number");
        }
        verdict.games.push_back(line);
    }
    return verdict;
}

}  // namespace

BoardVerdict readBoardAnswer(long httpStatus, const std::string& body) {
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception, which the next test catches.
    const json answer = json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        return notABoards(httpStatus, "not JSON");
    }
    if (httpStatus == 200 || httpStatus == 201) {
        return gamesHeld(httpStatus, answer);
    }
    if (!answer.contains("error") || !answer["error"].is_string()) {
        return notABoards(httpStatus, "without a reason");
    }
    const std::string reason = shown(answer["error"].get<std::string>());
    // The board's entry answers neither: the address is not a board's.
    if (httpStatus == 404 || httpStatus == 405) {
        return {boardUnreachable,
                {},
                "no board answers at this address (HTTP " + std::to_string(httpStatus) +
                    "): " + reason};
    }
    // 404 and 405 have been dealt with above. So 413 ends here as recordingRefused, while 429 and
    // 503 fall through to boardUnreachable, since the same recording may be taken later.
    if (httpStatus >= 400 && httpStatus < 500 && httpStatus != 429) {
        return {recordingRefused, {}, "the board refused it: " + reason};
    }
    return {boardUnreachable,
            {},
            "the board cannot take it now (HTTP " + std::to_string(httpStatus) + "): " + reason};
}
