#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What answerCommandLine wrote on each stream and what it returned.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

std::string contents(char* buffer, std::size_t size) {
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

Answer answer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "chromawell");
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Answer result;
    result.status =
        answerCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    std::fclose(out);
    std::fclose(err);
    result.out = contents(outBuffer, outSize);
    result.err = contents(errBuffer, errSize);
    return result;
}

TEST(CommandLine, WithoutArgumentsTheGameIsPlayedAndNothingIsWritten) {
    const Answer none = answer({});
    EXPECT_EQ(none.status, std::nullopt);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
}

TEST(CommandLine, VersionIsOneLineOnStandardOutput) {
    const Answer version = answer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "chromawell " CHROMAWELL_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, HelpTellsTheKeysTheKeyFileAndTheExitStatus) {
    for (const char* option : {"--help", "-h"}) {
        const Answer help = answer({option});
        EXPECT_EQ(help.status, 0) << option;
        EXPECT_EQ(help.err, "") << option;
        EXPECT_EQ(help.out.rfind("Usage: chromawell", 0), 0u) << help.out;
        for (const char* part : {"hard drop", "pause", "Enter", "Escape", "keyconfig.txt",
                                 "~/.config/chromawell", "Exit status: 0"}) {
            EXPECT_NE(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
        }
    }
}

// Anything but a lone --help, -h or --version: the usage goes to standard
// error, nothing to standard output, and the status says the call was wrong.
TEST(CommandLine, AnythingElseIsAMisuseAnsweredWithTheUsageOnStandardError) {
    const std::vector<std::vector<const char*>> misuses = {
        {"--fullscreen"},   {"-v"},    {"help"}, {""}, {"--help", "--version"},
        {"--version", "x"}, {"--Help"}};
    const std::string usage = answer({"--help"}).out;
    for (const auto& arguments : misuses) {
        const Answer misuse = answer(arguments);
        EXPECT_EQ(misuse.status, commandLineMisuse) << arguments[0];
        EXPECT_EQ(misuse.out, "") << arguments[0];
        EXPECT_EQ(misuse.err, usage) << arguments[0];
    }
}

}  // namespace
