// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names as players type them: spaces tidied, characters (not bytes)
// counted, anything that could act as markup or control refused.

#include "board/player_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string sent;
    std::string kept;     // empty if refused
    std::string problem;  // found in the refusal
};

TEST(PlayerName, KeepsTidiedTextAndRefusesWhatCannotBeAName) {
    const std::string e = "\xc3\xa9";  // é, two bytes
    const std::string noBreak = "\xc2\xa0";
    std::string twentyFourAccents;
    for (int count = 0; count < 24; ++count) {
        twentyFourAccents += e;
    }
    const NameCase cases[] = {
        {"Ann", "Ann", ""},
        {"  Ann   Lee  ", "Ann Lee", ""},
        {noBreak + "Ann" + noBreak + noBreak + "Lee", "Ann Lee", ""},
        {"Ren" + e + "e", "Ren" + e + "e", ""},
        {twentyFourAccents, twentyFourAccents, ""},
        {twentyFourAccents + "e", "", "longer than 24"},
        {std::string(24, 'x'), std::string(24, 'x'), ""},
        {"", "", "empty"},
        {"  " + noBreak + " ", "", "empty"},
        {"Ann\tLee", "", "control"},
        {"Ann\x7f", "", "control"},
        {"Ann\xc2\x9b", "", "control"},
        {"Ann\xe2\x80\xa8", "", "control"},
        {"a<b", "", "< or >"},
        {"a>b", "", "< or >"},
        {"Ann\xc3", "", "not UTF-8"},
        {"\xe0\x80\xbc", "", "not UTF-8"},
        {"\xed\xa0\x80", "", "not UTF-8"},
        {"\xf4\x90\x80\x80", "", "not UTF-8"},
    };
    for (const NameCase& name : cases) {
        SCOPED_TRACE(name.sent);
        const PlayerName read = readPlayerName(name.sent);
        EXPECT_EQ(read.name, name.kept);
        if (name.problem.empty()) {
            EXPECT_EQ(read.problem, "");
        } else {
            EXPECT_NE(read.problem.find(name.problem), std::string::npos) << read.problem;
        }
    }
}

}  // namespace
