// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading, looking up and writing the seven key bindings.

#include "input/key_bindings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "support/working_dir.h"

namespace {

using Bindings = std::array<int, actionCount>;
// Checks that the first lookup loads the bindings from keyconfig.txt into keyMap, that later
// lookups use the map, and that a save replaces the file only when it can finish. keyMap outlives
// a single test, so the fixtures call forgetKeyConfig() before and after each one to force a fresh
// load. The arrays of keys are indexed by action; the defaults are the SDL codes of a, d, w, s, l,
// p and space.
const Bindings defaults = {97, 100, 119, 115, 108, 112, 32};

Bindings boundKeys() {
    Bindings keys{};
    for (int action = 0; action < actionCount; ++action) {
        keys[action] = keyFor(action);
    }
    return keys;
}

class KeyBindings : public testing::Test {
  protected:
    void SetUp() override { forgetKeyConfig(); }
    void TearDown() override { forgetKeyConfig(); }

    ScratchWorkingDir dir;
};

// One key file and the seven keys it must give. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct FileCase {
    const char* name;
    std::optional<std::string> contents;  // nullopt: no file at all
    Bindings expected;
};

// KeyBindings already derives from testing::Test, so only the parameter interface is added here.
class KeyConfigFile : public KeyBindings, public testing::WithParamInterface<FileCase> {};

TEST_P(KeyConfigFile, BindsWhatTheFileSaysOverTheDefaults) {
    if (GetParam().contents) {
        dir.write("keyconfig.txt", *GetParam().contents);
    }
    EXPECT_EQ(boundKeys(), GetParam().expected);
    EXPECT_EQ(keyMap.size(), 7u);
}

// Two kinds of bad entry differ. A word, 65536 or a huge negative number ends the reading, and the
// remaining actions keep their defaults. A number that can be read but names no key, such as 323,
// 65535 or -5, only leaves its own action at the default: "322 323 65535 4" binds the first and
// fourth actions.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyConfigFile,
    testing::Values(
        FileCase{"NoFile", std::nullopt, defaults}, FileCase{"Empty", "", defaults},
        FileCase{"ThreeEntries", "1\n2\n3\n", {1, 2, 3, 115, 108, 112, 32}},
        FileCase{"NineEntries", "10 11 12 13 14 15 16 17 18", {10, 11, 12, 13, 14, 15, 16}},
        FileCase{"FirstTooBig", "65536\n2\n3\n", defaults},
        FileCase{"FirstAWord", "left\n2\n3\n", defaults},
        FileCase{"WordStopsTheReading", "1 2 x 4 5 6 7", {1, 2, 119, 115, 108, 112, 32}},
        FileCase{"DigitsThenLetters", "12abc 5", {12, 100, 119, 115, 108, 112, 32}},
        FileCase{"AllKindsOfWhiteSpace", " \t1\n\r2\v3\f 4\n\n5  6\t\t7\n", {1, 2, 3, 4, 5, 6, 7}},
        FileCase{"LargestKeyAndBeyond", "322 323 65535 4", {322, 100, 119, 4, 108, 112, 32}},
        FileCase{"NegativeNamesNoKey", "-5 2 -1 4", {97, 2, 119, 4, 108, 112, 32}},
        FileCase{"LoneMinusStops", "1 - 3", {1, 100, 119, 115, 108, 112, 32}},
        FileCase{
            "HugeNegativeStops", "1 -99999999999999999999 3", {1, 100, 119, 115, 108, 112, 32}}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(KeyBindings, LookupOutsideTheActionsGivesZeroButStillLoads) {
    dir.write("keyconfig.txt", "1\n");
    EXPECT_EQ(keyFor(7), 0);
    EXPECT_EQ(keyFor(-1), 0);
    // The size is checked before keyMap["LEFT"] is used, because operator[] would add a missing
    // entry.
    EXPECT_EQ(keyMap.size(), 7u);
    EXPECT_EQ(keyMap["LEFT"], 1);
}

TEST_F(KeyBindings, TheFileIsReadOnceAndLoadingCreatesNoFile) {
    EXPECT_EQ(keyFor(actionLeft), SDLK_a);
    dir.write("keyconfig.txt", "1\n");
    EXPECT_EQ(keyFor(actionLeft), SDLK_a);
    forgetKeyConfig();
    // The file written above has to go, or the last check could not tell whether loading made one.
    std::remove("keyconfig.txt");
    keyFor(actionLeft);
    EXPECT_FALSE(dir.exists("keyconfig.txt"));
}

TEST_F(KeyBindings, SavingWritesSevenDecimalLinesInActionOrder) {
    // Loads the map first, so that the two changes are made on top of a full set of defaults.
    keyFor(actionLeft);
    keyMap["UP"] = SDLK_UP;
    keyMap["PAUSE"] = SDLK_RETURN;
    saveKeyConfig();
    EXPECT_EQ(dir.read("keyconfig.txt"), "97\n100\n273\n115\n108\n112\n13\n");
    EXPECT_FALSE(dir.exists("keyconfig.txt.new"));
}

// A save that cannot finish must leave the previous file whole and the
// bindings in memory as they are.
class FailedSave : public KeyBindings {
  protected:
    void SetUp() override {
        KeyBindings::SetUp();
        dir.write("keyconfig.txt", previous);
        keyFor(actionLeft);
        // Differs from the 1 in the file, so a save that went through would show up as 106 in the
        // first line.
        keyMap["LEFT"] = SDLK_j;
    }

    void expectNothingChanged() {
        EXPECT_EQ(dir.read("keyconfig.txt"), previous);
        EXPECT_EQ(keyMap["LEFT"], SDLK_j);
    }

    const std::string previous = "1\n2\n3\n4\n5\n6\n7\n";
};

TEST_F(FailedSave, DiskFullLeavesTheOldFile) {
    // A file size limit makes every write past a few bytes fail, as a full disk does.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process; ignored, it lets the write return an error
    // instead. It must be ignored before the limit drops.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // The new contents take 16 bytes, so they cannot fit. Only the soft limit is lowered, which
    // lets the old one be restored.
    tiny.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &tiny);
    saveKeyConfig();
    // The limit holds for the whole process, so it is lifted before any check might write a
    // failure message to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    expectNothingChanged();
    EXPECT_FALSE(dir.exists("keyconfig.txt.new"));
}

TEST_F(FailedSave, UnwritableDraftLeavesTheOldFile) {
    // A directory at the draft's path cannot be opened for writing, not even by root.
    mkdir(dir.file("keyconfig.txt.new").c_str(), 0755);
    saveKeyConfig();
    expectNothingChanged();
}

}  // namespace
