#pragma once

#include <cstdio>
#include <optional>

// What the player can ask of the game on its command line: --help (or -h)
// and --version are answered on `out`, anything else is a misuse answered
// with the usage on `err`. Called by main before anything else, so neither
// opens a window nor starts the sound.
// Returns the exit status when the command line has been answered (0, or
// commandLineMisuse), nullopt when there are no arguments and the game is
// to be played.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);

constexpr int commandLineMisuse = 2;
