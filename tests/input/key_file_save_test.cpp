// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving keyconfig.txt where players keep it: a plain file, a link into a
// folder of settings, a broken link, a folder that takes no new files, a
// draft left by a crash, a file only its owner may read. Each save runs as
// a player without root's powers, since root writes wherever it likes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "support/working_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t playerId = 65534;  // nobody
const std::string oldKeys = "1\n2\n3\n4\n5\n6\n7\n";
// The bindings the save writes: the old file's, with LEFT re-bound to j.
const std::string newKeys = "106\n2\n3\n4\n5\n6\n7\n";

// What a path is after the save: a file with these contents (and, if
// given, these permission bits), a link with this text, or nothing at all.
struct After {
    enum Kind { file, link, absent } kind;
    std::string path;
    std::string contents = {};
    mode_t mode = 0;
};

struct SaveCase {
    const char* name;
    std::function<void(const ScratchDir&)> arrange;
    std::vector<After> after;
    // LEFT as the next start of the game finds it.
    SDLKey leftOnReload;
};

void PrintTo(const SaveCase& situation, std::ostream* out) {
    *out << situation.name;
}

void makeLink(const ScratchDir& dir, const std::string& name, const std::string& target) {
    fs::create_symlink(target, dir.file(name));
}

void readOnlyFolder(const ScratchDir& dir) {
    chmod(dir.path().c_str(), 0555);
}

// Everything in the folder belongs to the player, as in a home directory.
void handToPlayer(const ScratchDir& dir) {
    if (geteuid() != 0) {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        lchown(entry.path().c_str(), playerId, playerId);
    }
    lchown(dir.path().c_str(), playerId, playerId);
}

// Runs the save as the player, with a umask that would strip group write.
void saveAsPlayer() {
    if (geteuid() != 0) {
        umask(022);
        saveKeyConfig();
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        umask(022);
        const bool dropped = setgid(playerId) == 0 && setuid(playerId) == 0;
        if (dropped) {
            saveKeyConfig();
        }
        _exit(dropped ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not save as the player";
}

class KeyFileSave : public testing::TestWithParam<SaveCase> {
  protected:
    void SetUp() override { forgetKeyConfig(); }
    void TearDown() override {
        chmod(dir.path().c_str(), 0700);
        forgetKeyConfig();
    }

    void expect(const After& after) const {
        const fs::path path = dir.file(after.path);
        const auto status = fs::symlink_status(path);
        switch (after.kind) {
            case After::file:
                ASSERT_TRUE(fs::is_regular_file(status)) << after.path << " is no plain file";
                EXPECT_EQ(dir.read(after.path), after.contents) << after.path;
                if (after.mode != 0) {
                    EXPECT_EQ(status.permissions(), static_cast<fs::perms>(after.mode))
                        << after.path;
                }
                break;
            case After::link:
                ASSERT_TRUE(fs::is_symlink(status)) << after.path << " is no link";
                EXPECT_EQ(fs::read_symlink(path).string(), after.contents) << after.path;
                break;
            case After::absent:
                EXPECT_FALSE(fs::exists(status)) << after.path << " is there";
                break;
        }
    }

    ScratchWorkingDir dir;
};

TEST_P(KeyFileSave, LeavesEachPathAsThePlayerExpects) {
    const SaveCase& situation = GetParam();
    situation.arrange(dir);
    keyFor(actionLeft);
    keyMap["LEFT"] = SDLK_j;
    handToPlayer(dir);

    saveAsPlayer();

    for (const After& after : situation.after) {
        expect(after);
    }
    EXPECT_EQ(keyMap["LEFT"], SDLK_j) << "the bindings in memory stay";
    forgetKeyConfig();
    EXPECT_EQ(keyFor(actionLeft), situation.leftOnReload);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, KeyFileSave,
    testing::Values(
        SaveCase{"PlainFile",
                 [](const ScratchDir& dir) { dir.write("keyconfig.txt", oldKeys); },
                 {{After::file, "keyconfig.txt", newKeys}, {After::absent, "keyconfig.txt.new"}},
                 SDLK_j},
        SaveCase{"NoFileYet",
                 [](const ScratchDir&) {},
                 {{After::file, "keyconfig.txt", "106\n100\n119\n115\n108\n112\n32\n"}},
                 SDLK_j},
        SaveCase{"LinkIntoAnotherFolder",
                 [](const ScratchDir& dir) {
                     fs::create_directory(dir.file("dotfiles"));
                     dir.write("dotfiles/keys", oldKeys);
                     makeLink(dir, "keyconfig.txt", "dotfiles/keys");
                 },
                 {{After::link, "keyconfig.txt", "dotfiles/keys"},
                  {After::file, "dotfiles/keys", newKeys},
                  {After::absent, "dotfiles/keys.new"},
                  {After::absent, "keyconfig.txt.new"}},
                 SDLK_j},
        SaveCase{"DanglingLink",
                 [](const ScratchDir& dir) { makeLink(dir, "keyconfig.txt", "gone/keys"); },
                 {{After::link, "keyconfig.txt", "gone/keys"},
                  {After::absent, "gone"},
                  {After::absent, "keyconfig.txt.new"}},
                 SDLK_a},
        SaveCase{"LinkLoop",
                 [](const ScratchDir& dir) {
                     makeLink(dir, "keyconfig.txt", "other.txt");
                     makeLink(dir, "other.txt", "keyconfig.txt");
                 },
                 {{After::link, "keyconfig.txt", "other.txt"},
                  {After::link, "other.txt", "keyconfig.txt"},
                  {After::absent, "keyconfig.txt.new"},
                  {After::absent, "other.txt.new"}},
                 SDLK_a},
        SaveCase{"ReadOnlyFolderWritableFile",
                 [](const ScratchDir& dir) {
                     dir.write("keyconfig.txt", oldKeys + "# the old file was longer\n");
                     readOnlyFolder(dir);
                 },
                 {{After::file, "keyconfig.txt", newKeys}, {After::absent, "keyconfig.txt.new"}},
                 SDLK_j},
        SaveCase{
            "ReadOnlyFolderWithADraftLeftBehind",
            [](const ScratchDir& dir) {
                dir.write("keyconfig.txt", oldKeys);
                dir.write("keyconfig.txt.new", "9\n");
                readOnlyFolder(dir);
            },
            {{After::file, "keyconfig.txt", newKeys}, {After::file, "keyconfig.txt.new", "9\n"}},
            SDLK_j},
        SaveCase{"DraftLeftByACrash",
                 [](const ScratchDir& dir) {
                     dir.write("keyconfig.txt", oldKeys);
                     dir.write("keyconfig.txt.new", "9\n9\n9\n9\n9\n9\n9\n9\n9\n");
                     chmod(dir.file("keyconfig.txt.new").c_str(), 0400);
                 },
                 {{After::file, "keyconfig.txt", newKeys}, {After::absent, "keyconfig.txt.new"}},
                 SDLK_j},
        SaveCase{"OwnerOnlyFile",
                 [](const ScratchDir& dir) {
                     dir.write("keyconfig.txt", oldKeys);
                     chmod(dir.file("keyconfig.txt").c_str(), 0600);
                 },
                 {{After::file, "keyconfig.txt", newKeys, 0600}},
                 SDLK_j},
        SaveCase{"GroupWritableFile",
                 [](const ScratchDir& dir) {
                     dir.write("keyconfig.txt", oldKeys);
                     chmod(dir.file("keyconfig.txt").c_str(), 0664);
                 },
                 {{After::file, "keyconfig.txt", newKeys, 0664}},
                 SDLK_j}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

}  // namespace
