// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/verdict.h"

#include <sstream>

// One line a game, "game lost|quit POINTS FRAMES", or "refused REASON", then
// "end": a replay that died halfway leaves no "end".
std::string verdictText(const Verdict& verdict) {
    std::ostringstream text;
    if (verdict.refused()) {
        text << "refused " << verdict.refusal << '\n';
    }
    for (const VerifiedGame& game : verdict.games) {
        text << "game " << (game.lost ? "lost" : "quit") << ' ' << game.points << ' ' << game.frames
             << '\n';
    }
    text << "end\n";
    return text.str();
}

std::optional<Verdict> readVerdict(const std::string& text) {
    Verdict verdict;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "end") {
            return lines.peek() == EOF ? std::optional<Verdict>(verdict) : std::nullopt;
        }
        if (line.rfind("refused ", 0) == 0) {
            verdict.refusal = line.substr(8);
            continue;
        }
        std::istringstream fields(line);
        std::string word;
        std::string ending;
        VerifiedGame game;
        if (!(fields >> word >> ending >> game.points >> game.frames) || word != "game" ||
            (ending != "lost" && ending != "quit")) {
            return std::nullopt;
        }
        game.lost = ending == "lost";
        verdict.games.push_back(game);
    }
    return std::nullopt;
}
