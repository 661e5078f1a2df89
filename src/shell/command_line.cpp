// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/command_line.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "render/game_window.h"

namespace {

// Turns the program's arguments into a CommandLine that tells the caller whether to exit, send a
// recording, list games or play. readCommandLine first settles the options that stand alone, then
// hands the arguments to one of two readers, chosen by whether --submit is among them. Each reader
// walks the arguments left to right, consumes an option's values as it meets it, and returns an
// empty string for success or a sentence naming the problem. Checks on combinations come after the
// walk in readPlayOptions, so the options may be given in any order. One place prints the problem,
// followed by this usage text, and sets the exit status.
const char* const usage =
    "Usage: chromawell [--scale X|auto] [--fullscreen] [--integer] [--patterns]\n"
    "                  [--mute] [--record FILE | --keep-best |\n"
    "                   --replay FILE|--replay-best N [--fast] [--headless]]\n"
    "       chromawell --submit URL FILE [--name NAME]\n"
    "       chromawell --best | --help | --version\n"
    "\n"
    "A falling-block colour puzzle. Full rows are swept away column by column,\n"
    "same-colour groups of five clear, and loose parts fall and chain.\n"
    "\n"
    "Keys:\n"
    "  a / d      move left / right\n"
    "  w          hard drop\n"
    "  s          soft drop while held\n"
    "  l / p      turn counter-clockwise / clockwise\n"
    "  space      pause\n"
    "  Enter      re-bind the seven keys above (prompts on the console)\n"
    "  Escape     quit\n"
    "  F11        full screen and back\n"
    "  F2         colour patterns on and off\n"
    "  m          sound off and on\n"
    "             (an action bound to F11, F2 or m takes the key instead)\n"
    "\n"
    "Game pad (plugged in before or while the game runs; it presses the keys\n"
    "of its actions, so re-bound keys and recordings follow it):\n"
    "  D-pad or left stick   left / right move, down soft-drops, up hard-drops\n"
    "  A / B (lower two)     turn counter-clockwise / clockwise\n"
    "  left / right shoulder turn counter-clockwise / clockwise\n"
    "  Start                 pause\n"
    "\n"
    "Window:\n"
    "  --scale X     a window X times as large, 1 to 4: at a whole number every\n"
    "                pixel an X x X square; at a decimal such as 1.5 the blocks\n"
    "                stay sharp and only the pixels on their edges mix colours;\n"
    "                auto: the largest whole number of 2 or more that fits the\n"
    "                screen, else as large as fits\n"
    "  --fullscreen  start full screen (F11): the game as large as the screen's\n"
    "                shorter side, centred\n"
    "  --integer     full screen and auto at whole numbers only: exact squares,\n"
    "                with more black around\n"
    "  --patterns    start with colour patterns: every block carries a mark of\n"
    "                its colour's own shape, for players who cannot tell the\n"
    "                colours apart\n"
    "  --mute        start silent\n"
    "\n"
    "Recordings:\n"
    "  --record FILE  play as usual and record the game into FILE, which is\n"
    "                 created or replaced; lost games and their restarts go on\n"
    "                 in the same recording\n"
    "  --replay FILE  play FILE back in the window, at its pace and with sound;\n"
    "                 the keys are the recording's (keyconfig.txt is left alone),\n"
    "                 and Escape or closing the window ends the replay\n"
    "  --fast         with --replay: do not wait between frames\n"
    "  --headless     with --replay: no window and no sound, as fast as it\n"
    "                 goes; the console lines only, and the exit status says\n"
    "                 whether the game replays as recorded (not with --scale,\n"
    "                 --fullscreen, --integer or --patterns, which shape the\n"
    "                 window)\n"
    "\n"
    "Best games:\n"
    "  --keep-best      keep the ten best games by points, each with its\n"
    "                   recording, in $XDG_DATA_HOME/chromawell/best\n"
    "                   (~/.local/share/chromawell/best); every game starts\n"
    "                   afresh, without the sparks, glow and chord of the last\n"
    "  --best           list the best games kept\n"
    "  --replay-best N  replay the Nth best game, as --replay does\n"
    "\n"
    "A board of best games (chromawell-board), which replays every recording\n"
    "sent to it and enters each game in it that ended, with the points the\n"
    "replay banks:\n"
    "  --submit URL FILE  send the recording FILE (at most 64 MB) to the board\n"
    "                     at URL (http:// or https://, the board's page) and\n"
    "                     print the rank of each game entered, or the board's\n"
    "                     reason for refusing it; no window and no sound\n"
    "  --name NAME        with --submit: the name the board shows, 1 to 24\n"
    "                     characters (the login name unless given)\n"
    "\n"
    "Key file: keyconfig.txt in the working directory, seven key codes, one a\n"
    "line, in the order of the keys above. Started from the desktop menu, the\n"
    "working directory is $XDG_CONFIG_HOME/chromawell (~/.config/chromawell).\n"
    "\n"
    "Exit status: 0 after the player quits or a replay ends, 1 if the window\n"
    "cannot be opened, the recording cannot be created or the display goes\n"
    "away, 2 for a command line it does not know, 3 for a recording (or the\n"
    "table of best games) that cannot be read or a recording that does not\n"
    "replay as recorded. With --submit: 0 when the board holds the games\n"
    "(entered now or before), 1 when it cannot be reached, is busy or answers\n"
    "as no board does (try again later), 3 when the recording cannot be read\n"
    "or the board refuses it.\n";

// CHROMAWELL_VERSION has to expand to a string literal, since the compiler joins it with the
// literals around it.
const char* const versionText =
    "chromawell " CHROMAWELL_VERSION
    "\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n";

// Compares the whole argument, case included, so "--scale=2" is not --scale and ends up as an
// unknown option. Both pointers must be non-null, which is why callers check the index against
// argc before they look at a following argument.
bool is(const char* argument, const char* option) {
    return std::strcmp(argument, option) == 0;
}

// A scale as the player writes it, a whole number or a plain decimal from 1
// to largestScale ("2", "1.5"), read without the locale as the window's
// side: frameSide times the scale, to the nearest pixel and a half up (the
// digits past the fifteenth only break a tie). Or auto.
bool readScale(const char* text, int& side) {
    // Auto stores a marker instead of a size, because the side then depends on the screen, which
    // is not known while the arguments are read.
    if (is(text, "auto")) {
        side = autoSide;
        return true;
    }
    // This also turns away an empty text, whose first character is the terminator. The test looks
    // at one digit, so it holds only while largestScale is at most 9. Here as at every other
    // refusal, side is left as it was.
    if (text[0] < '1' || text[0] > '0' + largestScale) {
        return false;
    }
    const int whole = text[0] - '0';
    const char* digits = text + 1;
    // A point must have at least one digit after it: "2." is refused, "2.0" is taken. Without a
    // point, nothing may follow the first digit, so "12" is refused too.
    if (*digits == '.') {
        ++digits;
        if (*digits == '\0') {
            return false;
        }
    } else if (*digits != '\0') {
        return false;
    }
    // Fifteen digits keep the arithmetic within 64 bits: fraction stays below 10^15, and times a
    // frameSide of 640 that is below 6.4 × 10^17. Leaving out later digits does not change the
    // rounded side, since the points halfway between two pixels are odd multiples of 1/1280 and
    // have at most eight decimals.
    constexpr int countedDigits = 15;
    uint64_t fraction = 0;
    uint64_t unit = 1;
    for (const char* digit = digits; *digit != '\0'; ++digit) {
        // At the largest whole number only zeros may follow, so with a limit of 4 "4.00" passes
        // and "4.01" does not. The check covers the uncounted digits as well, so a stray letter
        // far along still refuses the text.
        if (*digit < '0' || *digit > '9' || (whole == largestScale && *digit != '0')) {
            return false;
        }
        if (digit - digits < countedDigits) {
            fraction = fraction * 10 + static_cast<uint64_t>(*digit - '0');
            unit *= 10;
        }
    }
    // Adding half of unit before the division rounds to the nearest pixel. For "1.5" with a
    // frameSide of 640, fraction is 5 and unit is 10: 640 + (3200 + 5) / 10 gives 960. Without
    // decimals fraction is 0 and unit is 1, which adds nothing.
    side = whole * frameSide + static_cast<int>((fraction * frameSide + unit / 2) / unit);
    return true;
}

// The switch an option turns on, or null for an option that is none.
bool* flagOf(const char* argument, PlayOptions& play) {
    // The table is built on each call because it holds addresses inside the caller's play. The
    // pointer returned lets the caller both see a repeated option and set it, so a new plain
    // switch needs just one more row here. Options that take a value are read elsewhere.
    const std::pair<const char*, bool*> flags[] = {{"--fast", &play.fast},
                                                   {"--headless", &play.headless},
                                                   {"--fullscreen", &play.fullscreen},
                                                   {"--integer", &play.integer},
                                                   {"--patterns", &play.patterns},
                                                   {"--mute", &play.mute},
                                                   {"--keep-best", &play.keepBest}};
    for (const auto& [option, flag] : flags) {
        if (is(argument, option)) {
            return flag;
        }
    }
    return nullptr;
}

// The first option given that only shapes the window, which a headless
// replay does not open, as a misuse; empty if there is none.
std::string windowOptionIn(const PlayOptions& play, bool scaleGiven) {
    // The order of this table decides which option is named, not the order on the command line:
    // "--integer --scale 2" reports --scale. scaleGiven comes in separately because windowSide
    // holds a default and cannot tell "--scale 1" from no --scale. --mute is absent, so it may go
    // with --headless.
    const std::pair<const char*, bool> windowOptions[] = {{"--scale", scaleGiven},
                                                          {"--fullscreen", play.fullscreen},
                                                          {"--integer", play.integer},
                                                          {"--patterns", play.patterns}};
    for (const auto& [option, given] : windowOptions) {
        if (given) {
            return std::string(option) + " and --headless do not go together";
        }
    }
    return {};
}

// The N of --replay-best N: a rank from 1 on.
bool readRank(const char* text, std::optional<int>& rank) {
    // The order of these tests matters: the length limit keeps atoi far from overflow, and an
    // empty text fails on its first character before text[1] is read. "7" and "07" both give 7,
    // while "0" and "00" are refused. The cast is needed because isdigit is undefined for negative
    // char values.
    if (std::strlen(text) > 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        (text[1] != '\0' && !std::isdigit(static_cast<unsigned char>(text[1]))) ||
        std::atoi(text) < 1) {
        return false;
    }
    // Ranks from 11 to 99 get through as well; whether the table holds such a game is decided when
    // it is replayed.
    rank = std::atoi(text);
    return true;
}

// Options that do not go together with --keep-best or --replay-best, as a
// misuse; empty if there are none.
std::string bestOptionsMisused(const PlayOptions& play) {
    // These tests ask whether an option was given, not what it holds, so a file with an empty name
    // counts too. If several clash, one is named, in the order --record, --replay, --replay-best.
    if (play.keepBest && (play.recordFile || play.replayFile || play.replayBest)) {
        return std::string("--keep-best and ") +
               (play.recordFile   ? "--record"
                : play.replayFile ? "--replay"
                                  : "--replay-best") +
               " do not go together";
    }
    // The caller has already refused --record together with --replay, so at most one of the two is
    // set here.
    if (play.replayBest && (play.recordFile || play.replayFile)) {
        return std::string("--replay-best and ") + (play.recordFile ? "--record" : "--replay") +
               " do not go together";
    }
    return {};
}

// Reads the options that play a game; an empty result means they are fine,
// otherwise it says what is wrong.
std::string readPlayOptions(int argc, const char* const* argv, PlayOptions& play) {
    // Remembers that --scale was seen, since windowSide has a value from the start and cannot show
    // it.
    bool scaleGiven = false;
    // Starts at 1 to pass over the program's name. Branches that take a value move index on
    // themselves, so the value is not read again as an option.
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        const bool record = is(argument, "--record");
        if (record || is(argument, "--replay")) {
            // A reference to whichever option is being read, so that both share the checks for a
            // repeat and a missing value, and the assignment below lands in the right field.
            std::optional<std::string>& file = record ? play.recordFile : play.replayFile;
            if (file) {
                return std::string(argument) + " is given twice";
            }
            if (index + 1 == argc) {
                return std::string(argument) + " needs a file";
            }
            // Takes the next argument as it stands, even one that begins with dashes.
            file = argv[++index];
        } else if (is(argument, "--scale")) {
            if (scaleGiven) {
                return "--scale is given twice";
            }
            // The test for a last argument must come first, as readScale reads the text it is
            // given. A missing value and a bad one get the same answer.
            if (index + 1 == argc || !readScale(argv[index + 1], play.windowSide)) {
                return "--scale takes a number from 1 to " + std::to_string(largestScale) +
                       " such as 2 or 1.5, or auto";
            }
            scaleGiven = true;
            ++index;
        } else if (is(argument, "--replay-best")) {
            if (play.replayBest) {
                return "--replay-best is given twice";
            }
            if (index + 1 == argc || !readRank(argv[index + 1], play.replayBest)) {
                return "--replay-best takes the rank of a best game, from 1 to 10";
            }
            // Steps over the rank, which readRank has already stored.
            ++index;
        } else if (bool* flag = flagOf(argument, play)) {
            // A flag already on can only come from an earlier use of the same option, because the
            // flags in the table start out false.
            if (*flag) {
                return std::string(argument) + " is given twice";
            }
            *flag = true;
        } else if (is(argument, "--help") || is(argument, "-h") || is(argument, "--version") ||
                   is(argument, "--best")) {
            // Given alone, these were answered before this reader was called, so here something
            // else stands beside them.
            return std::string(argument) + " goes alone";
        } else if (is(argument, "--name")) {
            return "--name goes only with --submit";
        } else {
            // Arguments without dashes end here too: a recording's name by itself does not start a
            // replay.
            return std::string("unknown option '") + argument + "'";
        }
    }
    // From here on the checks compare options with each other, which has to wait until the whole
    // line has been read.
    if (play.recordFile && play.replayFile) {
        return "--record and --replay do not go together";
    }
    const std::string bestMisuse = bestOptionsMisused(play);
    if (!bestMisuse.empty()) {
        return bestMisuse;
    }
    // With both switches given and nothing to replay, --fast is the one named.
    if ((play.fast || play.headless) && !play.replayFile && !play.replayBest) {
        return std::string(play.fast ? "--fast" : "--headless") +
               " goes only with --replay or --replay-best";
    }
    // Comes last, so that --headless without a replay is reported as that, and not as a clash with
    // a window option.
    if (play.headless) {
        return windowOptionIn(play, scaleGiven);
    }
    return {};
}

// The board's address as --submit takes it: http:// or https://, in either
// case, and a host after it.
bool isBoardAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t length = std::strlen(scheme);
        if (address.size() > length && address[length] != '/' &&
            strncasecmp(address.c_str(), scheme, length) == 0) {
            return true;
        }
    }
    return false;
}

bool submitAsked(int argc, const char* const* argv) {
    // Looks through all the arguments before either reader starts, so that "--name Ann --submit
    // URL FILE" reaches readSubmission although --name comes first.
    for (int index = 1; index < argc; ++index) {
        if (is(argv[index], "--submit")) {
            return true;
        }
    }
    return false;
}

// Reads --submit URL FILE and --name NAME, in either order, which go with
// nothing else; an empty result means they are fine, otherwise it says what
// is wrong.
std::string readSubmission(int argc, const char* const* argv, BoardSubmission& submission) {
    bool submitGiven = false;
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (is(argument, "--submit")) {
            if (submitGiven) {
                return "--submit is given twice";
            }
            // Two values must follow. With --submit at index 1, an argc of 4 is enough, as URL and
            // FILE are at 2 and 3; an argc of 3 is refused.
            if (index + 2 >= argc) {
                return "--submit needs the board's address and a recording";
            }
            // The two increments must stay in this order: the address comes first, then the file,
            // and index ends on the file so that the loop goes on after it.
            submission.board = argv[++index];
            submission.file = argv[++index];
            // Checking the address here catches the two values given in the wrong order, since a
            // plain file name does not start with a scheme.
            if (!isBoardAddress(submission.board)) {
                return "--submit takes the board's address, http://... or https://..., "
                       "then the recording";
            }
            submitGiven = true;
        } else if (is(argument, "--name")) {
            if (submission.name) {
                return "--name is given twice";
            }
            if (index + 1 == argc) {
                return "--name needs the player's name";
            }
            submission.name = argv[++index];
        } else if (is(argument, "--help") || is(argument, "-h") || is(argument, "--version") ||
                   is(argument, "--best")) {
            return std::string(argument) + " goes alone";
        } else {
            return "--submit goes only with --name";
        }
    }
    return {};
}

}  // namespace

// A caller must look at answered before anything else: after a misuse, play may hold the options
// read up to the mistake. If answered is empty, submit comes next, and play counts when that is
// empty too.
CommandLine readCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CommandLine line;
    // The count of 2 means the program's name and one option. With more arguments the same options
    // fall through to the readers, which refuse them.
    if (argc == 2 && (is(argv[1], "--help") || is(argv[1], "-h"))) {
        std::fputs(usage, out);
        line.answered = 0;
        return line;
    }
    if (argc == 2 && is(argv[1], "--version")) {
        std::fputs(versionText, out);
        line.answered = 0;
        return line;
    }
    if (argc == 2 && is(argv[1], "--best")) {
        // answered stays empty here, because the list is not printed by this function; the request
        // travels on in play.
        line.play.listBest = true;
        return line;
    }
    std::string problem;
    if (submitAsked(argc, argv)) {
        // Filled apart from line and copied over only when no problem was found, so a refused
        // submission leaves line.submit empty.
        BoardSubmission submission;
        problem = readSubmission(argc, argv, submission);
        if (problem.empty()) {
            line.submit = submission;
        }
    } else {
        problem = readPlayOptions(argc, argv, line.play);
    }
    if (!problem.empty()) {
        // The problem goes first and the usage after it, both on err, which keeps out free of
        // anything but answers that were asked for.
        std::fprintf(err, "chromawell: %s\n%s", problem.c_str(), usage);
        line.answered = commandLineMisuse;
    }
    return line;
}
