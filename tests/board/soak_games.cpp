// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/soak_games.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs the soak and game programs through the shell and reads what they leave: recordSoak makes a
// recording, linesOfTheGamesReplay collects the game's standard output, and pointsPrintedByTheGame
// turns those lines into points for each game.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool recordSoak(const std::string& seed, const std::string& frames, const std::string& file) {
    const std::string command = std::string(CHROMAWELL_SOAK_BINARY) + " " + seed + " " + frames +
                                " 0 '" + file + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string linesOfTheGamesReplay(const std::string& file) {
    const std::string command =
        std::string(CHROMAWELL_GAME_BINARY) + " --replay '" + file + "' --headless 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string lines;
    char buffer[4096];
    std::size_t got = 0;
    // If the pipe could not be opened the result is empty, and so is the list of points made from
    // it.
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        lines.append(buffer, got);
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return lines;
}

std::vector<int32_t> pointsPrintedByTheGame(const std::string& file) {
    std::istringstream lines(linesOfTheGamesReplay(file));
    std::vector<int32_t> games;
    std::string line;
    // The start line opens a game at 0 and each points line adds to the latest: start, 40, 60,
    // start, 10 gives 100 and 10.
    while (std::getline(lines, line)) {
        unsigned points = 0;
        if (line == "Entering main loop.") {
            games.push_back(0);
        } else if (std::sscanf(line.c_str(), "%u points!", &points) == 1 && !games.empty()) {
            games.back() += static_cast<int32_t>(points);
        }
    }
    return games;
}
