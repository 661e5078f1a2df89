// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/board_submission.h"

// How the game is to be played: live, recorded into a file, or replayed from
// one.
struct PlayOptions {
    // The file as given, even an empty name, which no file can have.
    std::optional<std::string> recordFile;  // --record FILE
    std::optional<std::string> replayFile;  // --replay FILE: none for a live game
    bool fast = false;                      // --fast: a replay without sleeping between frames
    bool headless = false;                  // --headless: a replay without window or sound
    int windowSide = 640;                   // --scale X: 640 × X pixels, or 0 (autoSide) for auto
    bool fullscreen = false;                // --fullscreen
    bool integer = false;                   // --integer: whole scales full screen and for auto
    bool patterns = false;                  // --patterns: colour patterns from the start
    bool mute = false;                      // --mute: silent from the start
    bool keepBest = false;                  // --keep-best: keep the ten best games
    std::optional<int> replayBest{};        // --replay-best N: replay the Nth best game
    bool listBest = false;                  // --best, alone: print the best games
};

struct CommandLine {
    // The exit status when the command line has been answered on its own
    // (0, or commandLineMisuse), nullopt when the game is to be played.
    std::optional<int> answered;
    PlayOptions play;
    std::optional<BoardSubmission> submit;  // --submit URL FILE [--name NAME]: no game played
};

// What the player asks of the game on its command line: --help (or -h) and
// --version, alone, are answered on `out`; --best, alone, asks for the best
// games; --record FILE, or --replay FILE or --replay-best N with --fast and
// --headless if wanted, say how to play, --keep-best whether to keep the
// best games, --scale X|auto, --fullscreen and --integer how to show the
// game, and --patterns and --mute how to start it; --submit URL FILE, with
// --name NAME if wanted and nothing else, asks to send a recording to a
// board of best games instead of playing; anything else is a
// misuse, answered on `err` with one line saying what is wrong and the usage.
// Called by main before anything else, so that none of the answers opens a
// window or starts the sound.
CommandLine readCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

constexpr int commandLineMisuse = 2;
