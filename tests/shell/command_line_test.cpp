// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/game_window.h"

namespace {

// What answerCommandLine wrote on each stream and what it returned.
struct Answer {
    // Empty when the command line is to be acted on, by play or by submit; 0 after --help or
    // --version, commandLineMisuse after a wrong call.
    std::optional<int> status;
    PlayOptions play;
    // Set when --submit was read; empty means there is nothing to send.
    std::optional<BoardSubmission> submit;
    std::string out;
    std::string err;
};

// Takes over a buffer that open_memstream allocated: copies size bytes out and frees it, so the
// pointer is dead afterwards. The stream has to be closed first, since buffer and size are settled
// by a flush or a close.
std::string contents(char* buffer, std::size_t size) {
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Runs readCommandLine with two memory streams in place of standard output and error, and gathers
// what it returned and wrote. The list is taken by value because the program name is put in front
// of it; the caller's own list keeps its first option at index 0, which the failure messages below
// rely on.
Answer answer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "chromawell");
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Answer result;
    // The vector has no null pointer after its last element, unlike main's argv, so the count
    // passed here is the one mark of the end.
    const CommandLine line =
        readCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    result.status = line.answered;
    result.play = line.play;
    result.submit = line.submit;
    // Closing flushes the text and sets the buffers and sizes; read before this, they could miss
    // what is still held in the streams.
    std::fclose(out);
    std::fclose(err);
    result.out = contents(outBuffer, outSize);
    result.err = contents(errBuffer, errSize);
    return result;
}

TEST(CommandLine, WithoutArgumentsTheGameIsPlayedLiveAndNothingIsWritten) {
    const Answer none = answer({});
    // Empty is not the same as 0 here: 0 would mean that the call has already been answered, as
    // --help is.
    EXPECT_EQ(none.status, std::nullopt);
    EXPECT_EQ(none.play.recordFile, std::nullopt);
    EXPECT_EQ(none.play.replayFile, std::nullopt);
    EXPECT_FALSE(none.play.fast || none.play.headless);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
}

TEST(CommandLine, VersionIsTheVersionAndTheLicenceOnStandardOutput) {
    const Answer version = answer({"--version"});
    EXPECT_EQ(version.status, 0);
    // CHROMAWELL_VERSION has to be a string literal, as it is joined with its neighbours at
    // compile time. The whole output is compared, so a changed licence line or a missing final
    // newline fails.
    EXPECT_EQ(version.out, "chromawell " CHROMAWELL_VERSION
                           "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later "
                           "<https://gnu.org/licenses/gpl.html>\n");
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, HelpTellsTheKeysTheRecordingsTheKeyFileAndTheExitStatus) {
    for (const char* option : {"--help", "-h"}) {
        const Answer help = answer({option});
        EXPECT_EQ(help.status, 0) << option;
        EXPECT_EQ(help.err, "") << option;
        // rfind from position 0 can match at the very beginning and nowhere else, so a result of 0
        // means that the text starts with the usage line.
        EXPECT_EQ(help.out.rfind("Usage: chromawell", 0), 0u) << help.out;
        // Fragments, not whole lines: the help may be reworded around them, but a new option needs
        // its own entry here to be covered.
        for (const char* part : {"hard drop",
                                 "pause",
                                 "Enter",
                                 "Escape",
                                 "F11",
                                 "F2",
                                 "--scale X",
                                 "--fullscreen",
                                 "--integer",
                                 "--patterns",
                                 "--mute",
                                 "--record FILE",
                                 "--replay FILE",
                                 "--fast",
                                 "--headless",
                                 "--keep-best",
                                 "--best",
                                 "--replay-best N",
                                 "--submit URL FILE",
                                 "--name NAME",
                                 "keyconfig.txt",
                                 "~/.config/chromawell",
                                 "Exit status: 0",
                                 "3 for a",
                                 "With --submit: 0"}) {
            EXPECT_NE(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
        }
    }
}

TEST(CommandLine, PlayAndWindowOptionsSayHowToPlayInAnyOrder) {
    struct Case {
        std::vector<const char*> arguments;
        // Filled by position: recordFile, replayFile, fast, headless, windowSide, fullscreen,
        // integer, patterns, mute, keepBest, replayBest, listBest. Fields left off the end take
        // their defaults, 640 for windowSide, and a field added in the middle would shift the
        // values of the rows.
        PlayOptions play;
    };
    // The side is 640 times the scale, rounded to the nearest pixel with a half going up: 1.6875
    // gives 1080, and 1.00078125 gives 640.5 and so 641. The row 1.000781249999999999 lies just
    // under that half and must give 640; a double cannot tell the two numbers apart, so the digits
    // need exact arithmetic. The word after --replay is a file name whatever it looks like, as
    // --fast.cwr shows.
    const std::vector<Case> cases = {
        {{"--record", "game.cwr"}, {"game.cwr", {}, false, false}},
        {{"--replay", "game.cwr"}, {{}, "game.cwr", false, false}},
        {{"--replay", "game.cwr", "--fast"}, {{}, "game.cwr", true, false}},
        {{"--headless", "--replay", "game.cwr"}, {{}, "game.cwr", false, true}},
        {{"--fast", "--headless", "--replay", "--fast.cwr"}, {{}, "--fast.cwr", true, true}},
        {{"--replay", "game.cwr", "--headless", "--mute"},
         {{}, "game.cwr", false, true, 640, false, false, false, true}},
        // No file has an empty name: opening it fails as for any missing file.
        {{"--replay", ""}, {{}, "", false, false}},
        {{"--record", "", "--mute"}, {"", {}, false, false, 640, false, false, false, true}},
        {{"--scale", "3"}, {{}, {}, false, false, 1920}},
        // Decimals, read as the window's side in pixels.
        {{"--scale", "1.5"}, {{}, {}, false, false, 960}},
        {{"--scale", "1.6875"}, {{}, {}, false, false, 1080}},
        {{"--scale", "2.25"}, {{}, {}, false, false, 1440}},
        {{"--scale", "3.375"}, {{}, {}, false, false, 2160}},
        {{"--scale", "2.0"}, {{}, {}, false, false, 1280}},
        {{"--scale", "4.000"}, {{}, {}, false, false, 2560}},
        {{"--scale", "1.0"}, {{}, {}, false, false, 640}},
        {{"--scale", "1.00078125"}, {{}, {}, false, false, 641}},
        {{"--scale", "1.0001"}, {{}, {}, false, false, 640}},
        {{"--scale", "1.000781249999999999"}, {{}, {}, false, false, 640}},
        {{"--integer", "--fullscreen"}, {{}, {}, false, false, 640, true, true}},
        {{"--scale", "auto", "--integer"}, {{}, {}, false, false, autoSide, false, true}},
        {{"--scale", "auto", "--fullscreen"}, {{}, {}, false, false, autoSide, true}},
        {{"--fullscreen", "--record", "a.cwr"}, {"a.cwr", {}, false, false, 640, true}},
        {{"--replay", "a.cwr", "--scale", "4", "--fast"}, {{}, "a.cwr", true, false, 2560}},
        {{"--mute", "--patterns"}, {{}, {}, false, false, 640, false, false, true, true}},
        {{"--keep-best", "--mute"}, {{}, {}, false, false, 640, false, false, false, true, true}},
        {{"--headless", "--replay-best", "10"},
         {{}, {}, false, true, 640, false, false, false, false, false, 10}},
        {{"--best"}, {{}, {}, false, false, 640, false, false, false, false, false, {}, true}},
    };
    for (const Case& wanted : cases) {
        // The options are compared one by one, so that a failure names the field; a new field of
        // PlayOptions goes unchecked until it has a line of its own here.
        const Answer given = answer(wanted.arguments);
        EXPECT_EQ(given.status, std::nullopt) << given.err;
        EXPECT_EQ(given.play.recordFile, wanted.play.recordFile);
        EXPECT_EQ(given.play.replayFile, wanted.play.replayFile);
        EXPECT_EQ(given.play.fast, wanted.play.fast) << wanted.arguments[0];
        EXPECT_EQ(given.play.headless, wanted.play.headless) << wanted.arguments[0];
        EXPECT_EQ(given.play.windowSide, wanted.play.windowSide) << wanted.arguments.back();
        EXPECT_EQ(given.play.fullscreen, wanted.play.fullscreen) << wanted.arguments[0];
        EXPECT_EQ(given.play.integer, wanted.play.integer) << wanted.arguments[0];
        EXPECT_EQ(given.play.patterns, wanted.play.patterns) << wanted.arguments[0];
        EXPECT_EQ(given.play.mute, wanted.play.mute) << wanted.arguments[0];
        EXPECT_EQ(given.play.keepBest, wanted.play.keepBest) << wanted.arguments[0];
        EXPECT_EQ(given.play.replayBest, wanted.play.replayBest) << wanted.arguments[0];
        EXPECT_EQ(given.play.listBest, wanted.play.listBest) << wanted.arguments[0];
        EXPECT_EQ(given.out + given.err, "");
    }
}

// --submit sends a recording and plays nothing; the name, if given, is
// taken as written, for the board to judge.
TEST(CommandLine, SubmitNamesTheBoardTheRecordingAndTheNameInAnyOrder) {
    struct Case {
        std::vector<const char*> arguments;
        // In the order board, file, name. A name left as {} was not given, which is different from
        // an empty one.
        BoardSubmission submit;
    };
    // --submit takes the two words after it whatever they are, so in the third row the last --name
    // is the recording's file and the first one sets an empty name. The scheme matches in either
    // case, as HTTP or Https, and the address comes back as written. An empty file name passes
    // too, as it does for --replay.
    const std::vector<Case> cases = {
        {{"--submit", "http://localhost:8000/", "game.cwr"},
         {"http://localhost:8000/", "game.cwr", {}}},
        {{"--submit", "https://board.example.org", "game.cwr", "--name", "Ann Lee"},
         {"https://board.example.org", "game.cwr", "Ann Lee"}},
        {{"--name", "", "--submit", "HTTP://host:8000", "--name"},
         {"HTTP://host:8000", "--name", ""}},
        {{"--submit", "Https://h/board/", ""}, {"Https://h/board/", "", {}}},
    };
    for (const Case& wanted : cases) {
        const Answer given = answer(wanted.arguments);
        SCOPED_TRACE(wanted.arguments.back());
        EXPECT_EQ(given.status, std::nullopt) << given.err;
        // Stops the test on failure, because the lines after it look inside the optional.
        ASSERT_TRUE(given.submit);
        EXPECT_EQ(given.submit->board, wanted.submit.board);
        EXPECT_EQ(given.submit->file, wanted.submit.file);
        EXPECT_EQ(given.submit->name, wanted.submit.name);
        EXPECT_EQ(given.out + given.err, "");
    }
    // A replay leaves submit empty, so a caller can tell sending from playing by it.
    EXPECT_FALSE(answer({"--replay", "game.cwr"}).submit);
}

// Anything else: one line saying what is wrong and the usage go to standard
// error, nothing to standard output, and the status says the call was wrong.
TEST(CommandLine, AnythingElseIsAMisuseAnsweredOnStandardError) {
    // One text for whatever is wrong with the value: missing, out of range or not a plain decimal.
    const char* const scaleProblem = "--scale takes a number from 1 to 4 such as 2 or 1.5, or auto";
    const char* const boardProblem =
        "--submit takes the board's address, http://... or https://..., then the recording";
    // --scale 4.0001 would round to 2560 pixels, the side of scale 4, and is still refused, so the
    // range applies before rounding. 1e0, 0x2, +2 and a leading space are forms that strtod
    // accepts and this reader must not. --replay and --record with empty names still clash: being
    // given counts, not the text. In --submit --name Ann a.cwr the two words taken are --name and
    // Ann, so the address is at fault, not the name. A --help after a complete --submit is
    // reported as the problem of --help.
    const std::vector<std::pair<std::vector<const char*>, const char*>> misuses = {
        {{"--full-screen"}, "unknown option '--full-screen'"},
        {{"-v"}, "unknown option '-v'"},
        {{"help"}, "unknown option 'help'"},
        {{""}, "unknown option ''"},
        {{"--help", "--version"}, "--help goes alone"},
        {{"--version", "x"}, "--version goes alone"},
        {{"--Help"}, "unknown option '--Help'"},
        {{"--record"}, "--record needs a file"},
        {{"--replay", "a.cwr", "--replay", "b.cwr"}, "--replay is given twice"},
        {{"--record", "a.cwr", "--replay", "b.cwr"}, "--record and --replay do not go together"},
        {{"--fast"}, "--fast goes only with --replay or --replay-best"},
        {{"--record", "a.cwr", "--headless"},
         "--headless goes only with --replay or --replay-best"},
        {{"--keep-best", "--fast"}, "--fast goes only with --replay or --replay-best"},
        {{"--best", "--keep-best"}, "--best goes alone"},
        {{"--keep-best", "--keep-best"}, "--keep-best is given twice"},
        {{"--keep-best", "--record", "a.cwr"}, "--keep-best and --record do not go together"},
        {{"--replay", "a.cwr", "--keep-best"}, "--keep-best and --replay do not go together"},
        {{"--replay-best", "1", "--keep-best"}, "--keep-best and --replay-best do not go together"},
        {{"--replay-best", "1", "--replay", "a.cwr"},
         "--replay-best and --replay do not go together"},
        {{"--replay-best", "1", "--replay-best", "2"}, "--replay-best is given twice"},
        {{"--replay-best"}, "--replay-best takes the rank of a best game, from 1 to 10"},
        {{"--replay-best", "0"}, "--replay-best takes the rank of a best game, from 1 to 10"},
        {{"--replay-best", "x"}, "--replay-best takes the rank of a best game, from 1 to 10"},
        {{"--replay-best", "-1"}, "--replay-best takes the rank of a best game, from 1 to 10"},
        {{"--replay-best", "100"}, "--replay-best takes the rank of a best game, from 1 to 10"},
        {{"--replay", "", "--record", ""}, "--record and --replay do not go together"},
        // A headless replay opens no window to shape.
        {{"--replay", "a.cwr", "--headless", "--fullscreen"},
         "--fullscreen and --headless do not go together"},
        {{"--scale", "1", "--headless", "--replay", "a.cwr"},
         "--scale and --headless do not go together"},
        {{"--headless", "--scale", "auto", "--replay", "a.cwr", "--fast"},
         "--scale and --headless do not go together"},
        {{"--replay", "a.cwr", "--integer", "--headless"},
         "--integer and --headless do not go together"},
        {{"--patterns", "--replay", "a.cwr", "--headless"},
         "--patterns and --headless do not go together"},
        {{"--replay", "a.cwr", "--fast", "--fast"}, "--fast is given twice"},
        {{"--scale"}, scaleProblem},
        {{"--scale", "0"}, scaleProblem},
        {{"--scale", "5"}, scaleProblem},
        {{"--scale", "22"}, scaleProblem},
        {{"--scale", "-1"}, scaleProblem},
        {{"--scale", "two"}, scaleProblem},
        {{"--scale", "Auto"}, scaleProblem},
        {{"--scale", "0.5"}, scaleProblem},
        {{"--scale", "4.5"}, scaleProblem},
        {{"--scale", "4.0001"}, scaleProblem},
        {{"--scale", "1e0"}, scaleProblem},
        {{"--scale", "0x2"}, scaleProblem},
        {{"--scale", "1,5"}, scaleProblem},
        {{"--scale", "1."}, scaleProblem},
        {{"--scale", "2..5"}, scaleProblem},
        {{"--scale", ".5"}, scaleProblem},
        {{"--scale", "+2"}, scaleProblem},
        {{"--scale", " 2"}, scaleProblem},
        {{"--scale", "2 "}, scaleProblem},
        {{"--scale", "2.5x"}, scaleProblem},
        {{"--scale", "1.5.0"}, scaleProblem},
        {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given twice"},
        {{"--integer", "--integer"}, "--integer is given twice"},
        {{"--mute", "--patterns", "--mute"}, "--mute is given twice"},
        {{"--submit"}, "--submit needs the board's address and a recording"},
        {{"--submit", "http://h"}, "--submit needs the board's address and a recording"},
        {{"--submit", "ftp://h", "a.cwr"}, boardProblem},
        {{"--submit", "localhost:8000", "a.cwr"}, boardProblem},
        {{"--submit", "a.cwr", "http://h"}, boardProblem},
        {{"--submit", "http://", "a.cwr"}, boardProblem},
        {{"--submit", "https:///a", "a.cwr"}, boardProblem},
        {{"--submit", "http:/h", "a.cwr"}, boardProblem},
        {{"--submit", "--name", "Ann", "a.cwr"}, boardProblem},
        {{"--submit", "http://h", "a.cwr", "--submit", "http://h", "b.cwr"},
         "--submit is given twice"},
        {{"--submit", "http://h", "a.cwr", "--name", "A", "--name", "B"}, "--name is given twice"},
        {{"--submit", "http://h", "a.cwr", "--name"}, "--name needs the player's name"},
        {{"--name", "Ann"}, "--name goes only with --submit"},
        {{"--record", "a.cwr", "--name", "Ann"}, "--name goes only with --submit"},
        {{"--submit", "http://h", "a.cwr", "--mute"}, "--submit goes only with --name"},
        {{"--headless", "--submit", "http://h", "a.cwr"}, "--submit goes only with --name"},
        {{"--submit", "http://h", "a.cwr", "b.cwr"}, "--submit goes only with --name"},
        {{"--submit", "http://h", "a.cwr", "--help"}, "--help goes alone"},
    };
    // Taken from --help at run time, so the usage can change without touching this test; what it
    // has to say is checked by the help test above.
    const std::string usage = answer({"--help"}).out;
    for (const auto& [arguments, problem] : misuses) {
        const Answer misuse = answer(arguments);
        EXPECT_EQ(misuse.status, commandLineMisuse) << problem;
        EXPECT_EQ(misuse.out, "") << problem;
        // Compared whole: one problem line after the program name, then the same usage that --help
        // prints. A second problem line or a usage cut short fails.
        EXPECT_EQ(misuse.err, "chromawell: " + std::string(problem) + "\n" + usage);
    }
}

}  // namespace
