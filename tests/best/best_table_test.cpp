// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of best games: its lines, its ranking, its ten, the lines it
// cannot read; the folder's place and a game's length.

#include "best/best_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "best/best_folder.h"
#include "best/best_listing.h"

namespace {

// A game ended in 2026's first minute, its recording named as the keeper
// names them, the points standing in for the count.
BestGame gameOf(int32_t points, const std::string& ended) {
    // substr(17, 2) takes the seconds out of `ended`; the date, hour and minute of the name stay
    // fixed. 50 points ended at 2026-01-01T00:00:10Z give 20260101T000010Z-7-50.cwr.
    return {points, ended, 100,
            "20260101T0000" + ended.substr(17, 2) + "Z-7-" + std::to_string(points) + ".cwr"};
}

TEST(BestTable, RanksByPointsTheEarlierGameFirstOnATie) {
    BestTable table;
    std::vector<BestGame> out;
    // admit answers with the rank the game took, counted from 1. The second game of 50 points
    // comes after the 90 and the earlier 50, so it is third.
    EXPECT_EQ(table.admit(gameOf(50, "2026-01-01T00:00:10Z"), out), 1u);
    EXPECT_EQ(table.admit(gameOf(90, "2026-01-01T00:00:20Z"), out), 1u);
    EXPECT_EQ(table.admit(gameOf(50, "2026-01-01T00:00:30Z"), out), 3u);
    EXPECT_EQ(table.admit(gameOf(0, "2026-01-01T00:00:40Z"), out), 4u);
    const std::string text = table.text();
    EXPECT_EQ(text,
              "90 2026-01-01T00:00:20Z 100 20260101T000020Z-7-90.cwr\n"
              "50 2026-01-01T00:00:10Z 100 20260101T000010Z-7-50.cwr\n"
              "50 2026-01-01T00:00:30Z 100 20260101T000030Z-7-50.cwr\n"
              "0 2026-01-01T00:00:40Z 100 20260101T000040Z-7-0.cwr\n");
    EXPECT_EQ(BestTable::read(text).text(), text);
    EXPECT_TRUE(out.empty());
}

TEST(BestTable, KeepsTenAndTheEleventhBetterGamePushesOutTheWorst) {
    BestTable table;
    std::vector<BestGame> out;
    for (int32_t points = 10; points <= 100; points += 10) {
        table.admit(gameOf(points, "2026-01-01T00:00:00Z"), out);
    }
    // 0 means the game found no place. It equals the last game's 10 points but ended a second
    // later, so it would be eleventh; a game turned away is not put in `out`.
    EXPECT_EQ(table.admit(gameOf(10, "2026-01-01T00:00:01Z"), out), 0u) << "a tie ranks later";
    EXPECT_TRUE(out.empty());
    // 60, 70, 80, 90 and 100 stay ahead of 55, hence rank 6. The 10 drops into `out` and 20
    // becomes the last of the ten.
    EXPECT_EQ(table.admit(gameOf(55, "2026-01-01T00:00:02Z"), out), 6u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points, 10);
    EXPECT_EQ(table.games().size(), 10u);
    EXPECT_EQ(table.games().back().points, 20);
}

TEST(BestTable, KeepsLinesItCannotReadAsTheyAreAfterTheGames) {
    const std::string kept = " 20260101T000000Z-1-1.cwr";
    const std::string noise[] = {
        "noise",
        "12 2026-01-01T00:00:00Z 5",                           // a field missing
        "12 2026-01-01T00:00:00Z 5" + kept + " more",          // one too many
        "-3 2026-01-01T00:00:00Z 5" + kept,                    // negative points
        "99999999999 2026-01-01T00:00:00Z 5" + kept,           // beyond 32 bits
        "12 yesterday 5" + kept,                               // no time
        "12  2026-01-01T00:00:00Z 5" + kept,                   // two spaces
        "12 2026-01-01T00:00:00Z 449920587163647601" + kept,   // 2^64 ms and more
        "12 2026-01-01T00:00:00Z 9999999999999999999" + kept,  // the most digits
        "12 2026-01-01T00:00:00Z 5 ../table.txt",              // out of the folder
        "12 2026-01-01T00:00:00Z 5 table.txt",                 // the table itself
        "12 2026-01-01T00:00:00Z 5 lock",                      // the lock
        "12 2026-01-01T00:00:00Z 5 .draft-12",                 // a draft
        "12 2026-01-01T00:00:00Z 5 a.cwr",                     // a name the keeper never gives
    };
    // Each line goes in second, after one good game, so the unreadable line is 2, counting from 1.
    for (const std::string& line : noise) {
        const std::string text =
            "7 2026-01-01T00:00:00Z 5 20260101T000000Z-1-2.cwr\n" + line + "\n";
        const BestTable table = BestTable::read(text);
        EXPECT_EQ(table.games().size(), 1u) << line;
        EXPECT_EQ(table.unreadableLines(), std::vector<int>{2}) << line;
        BestTable merged = table;
        std::vector<BestGame> out;
        merged.admit(gameOf(9, "2026-01-02T00:00:00Z"), out);
        // The 9 goes above the 7 and the noise stays last, byte for byte. The new recording is
        // dated 20260101 although its game ended a day later, because gameOf takes only the
        // seconds from the time.
        EXPECT_EQ(merged.text(), "9 2026-01-02T00:00:00Z 100 20260101T000000Z-7-9.cwr\n" + text)
            << line;
    }
}

TEST(BestTable, TakesForRecordingsOnlyTheNamesTheKeeperGives) {
    // The whole name has to match, so a further .draft or a .CWR in capitals rules it out.
    // 4294967296 is 2^32, so the last number may need more than 32 bits, while eleven digits are
    // too many for the middle one.
    const struct {
        const char* name;
        bool recording;
    } cases[] = {
        {"20261216T012345Z-4242-1.cwr", true},
        {"20261216T012345Z-1-4294967296.cwr", true},
        {"20261216T012345Z-4242-1.cwr.draft", false},
        {"20261216T012345Z-4242-.cwr", false},
        {"20261216T012345Z--1.cwr", false},
        {"20261216T012345Z-4242.cwr", false},
        {"20261216T012345Z-4-2-1.cwr", false},
        {"20261216T012345Z-12345678901-1.cwr", false},
        {"2026-12-16T01:23:45Z-4242-1.cwr", false},
        {"20261216T012345Z-4242-1.CWR", false},
        {"table.txt", false},
        {"lock", false},
    };
    for (const auto& given : cases) {
        EXPECT_EQ(isRecordingName(given.name), given.recording) << given.name;
    }
}

TEST(BestFolder, FollowsXdgDataHomeOnlyWhenItIsAnAbsolutePath) {
    const struct {
        const char* data;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/d", "/h", "/d/chromawell/best"},
        {nullptr, "/h", "/h/.local/share/chromawell/best"},
        {"", "/h", "/h/.local/share/chromawell/best"},
        {"relative", "/h", "/h/.local/share/chromawell/best"},
        {nullptr, nullptr, ""},
    };
    for (const auto& given : cases) {
        // Both variables are set or removed for each row, so no row sees what the one before it
        // left. With neither of them set, the path is empty.
        given.data ? setenv("XDG_DATA_HOME", given.data, 1) : unsetenv("XDG_DATA_HOME");
        given.home ? setenv("HOME", given.home, 1) : unsetenv("HOME");
        EXPECT_EQ(bestFolderPath(), given.folder) << (given.data ? given.data : "(unset)");
    }
}

TEST(BestListing, LengthsAndTimesAsThePlayerReadsThem) {
    EXPECT_EQ(playingTime(0), "0:00");
    // A frame lasts 41 ms: 1464 of them make 60024 ms and 1463 make 59983 ms. The part of a second
    // left over is dropped, not rounded.
    EXPECT_EQ(playingTime(1464), "1:00");  // 60.024 s
    EXPECT_EQ(playingTime(1463), "0:59");
    // 87805 frames are 3600005 ms; the minutes run on past 59 instead of turning into hours.
    EXPECT_EQ(playingTime(87805), "60:00");
    // At 41 ms each these frames make 18446744073709551600 ms, just under 2^64; one frame more
    // passes it, and that count is among the noise above.
    const BestTable longest =
        BestTable::read("12 2026-01-01T00:00:00Z 449920587163647600 20260101T000000Z-1-1.cwr\n");
    ASSERT_EQ(longest.games().size(), 1u) << "the longest game a line holds";
    EXPECT_EQ(playingTime(longest.games()[0].frames), "307445734561825:51");
    EXPECT_EQ(endTimeText(1797384225), "2026-12-16T01:23:45Z");
}

}  // namespace
