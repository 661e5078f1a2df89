// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file's bytes.
std::string fileBytes(const std::string& path);

// Records a soak run with the soak's own program, the game played by its
// scripted player with a clock of 41 ms frames; false if it failed.
bool recordSoak(const std::string& seed, const std::string& frames, const std::string& file);

// What the desktop game's own headless replay of a recording prints.
std::string linesOfTheGamesReplay(const std::string& file);

// The points each game banked, as the desktop game's own headless replay
// prints them: a game starts at "Entering main loop.", and each bank is a
// line of "N points!".
std::vector<int32_t> pointsPrintedByTheGame(const std::string& file);
