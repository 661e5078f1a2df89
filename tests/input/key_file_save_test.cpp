// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving keyconfig.txt where players keep it: a plain file, a link into a
// folder of settings, a broken link, a folder that takes no new files, a
// draft left by a crash, a file only its owner may read; and where it is no
// file of theirs: a device, a pipe, a socket, another user's link. Each save
// runs as a player without root's powers, since root writes wherever it
// likes, and again as root where root's powers would do harm.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "support/working_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t playerId = 65534;   // nobody
constexpr uid_t strangerId = 4242;  // another user of the machine
const std::string oldKeys = "1\n2\n3\n4\n5\n6\n7\n";
// The bindings the save writes: the old file's, with LEFT re-bound to j.
const std::string newKeys = "106\n2\n3\n4\n5\n6\n7\n";

// What a path is after the save: a file with these contents (and, if
// given, these permission bits), a link with this text, a device, a named
// pipe, a socket, or nothing at all. A reader waits on a pipe during the
// save and finds its contents; none waits on a pipe given no contents.
struct After {
    enum Kind { file, link, absent, device, pipe, socket } kind;
    std::string path;
    std::string contents = {};
    mode_t mode = 0;
};

struct SaveCase {
    const char* name;
    std::function<void(const ScratchDir&)> arrange;
    std::vector<After> after;
    // LEFT as the next start of the game finds it. Nothing for a key file
    // that leads to a pipe, where the next start would wait for a writer:
    // the game starts with the old keys instead, as if one had sent them.
    std::optional<SDLKey> leftOnReload;
    // Links that another user owns.
    std::vector<std::string> strangersLinks = {};
    // Whether the game runs with root's powers as well as the player's.
    bool alsoAsRoot = false;
};
constexpr bool asRootToo = true;

enum class Runner { player, root };

struct SaveRun {
    SaveCase situation;
    Runner runner;
};

void PrintTo(const SaveRun& run, std::ostream* out) {
    *out << run.situation.name << (run.runner == Runner::root ? " as root" : "");
}

void makeLink(const ScratchDir& dir, const std::string& name, const std::string& target) {
    fs::create_symlink(target, dir.file(name));
}

// A twin of the null device: what is written vanishes, and a read finds
// nothing.
void makeDevice(const ScratchDir& dir, const std::string& name) {
    if (mknod(dir.file(name).c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device node can be made here";
    }
}

void makePipe(const ScratchDir& dir, const std::string& name) {
    ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0600), 0);
}

// A socket bound to the path and closed again: the path stays a socket that
// no one listens on.
void makeSocket(const ScratchDir& dir, const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir.file(name);
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    ASSERT_EQ(bound, 0);
}

// keyconfig.txt, a link of the player's into a shared folder, and there a
// link back out to the file of keys.
void linkThroughSharedFolder(const ScratchDir& dir) {
    fs::create_directory(dir.file("dotfiles"));
    fs::create_directory(dir.file("shared"));
    dir.write("dotfiles/keys", oldKeys);
    makeLink(dir, "shared/keys", "../dotfiles/keys");
    makeLink(dir, "keyconfig.txt", "shared/keys");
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

// Waits for the save, which must not hang (on a pipe nobody reads, say).
void expectSaveEnds(pid_t child) {
    int status = 0;
    pid_t ended = 0;
    for (int tick = 0; tick < 1000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++tick) {
        usleep(10000);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the save still hangs after 10 s";
    }
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not save as the runner";
}

// Runs the save in a child process as the runner, with a umask that would
// strip group write. A test run without root is its own player.
void saveAs(Runner runner) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        umask(022);
        const bool dropped = runner == Runner::root || geteuid() != 0 ||
                             (setgid(playerId) == 0 && setuid(playerId) == 0);
        if (dropped) {
            saveKeyConfig();
        }
        _exit(dropped ? 0 : 1);
    }
    expectSaveEnds(child);
}

// The keys the game has when the re-binding begins: keyconfig.txt's, or, for
// a pipe, the old keys as if a writer had sent them.
void bindTheKeysFound(const SaveCase& situation) {
    if (situation.leftOnReload) {
        keyFor(actionLeft);
        return;
    }
    std::istringstream keys(oldKeys);
    readKeyConfig(keys);
}

// Opens every pipe that has a reader waiting on it during the save.
std::map<std::string, int> openReaders(const ScratchDir& dir, const std::vector<After>& after) {
    std::map<std::string, int> readers;
    for (const After& each : after) {
        if (each.kind == After::pipe && !each.contents.empty()) {
            readers[each.path] = open(dir.file(each.path).c_str(), O_RDONLY | O_NONBLOCK);
        }
    }
    return readers;
}

std::string readAll(int fd) {
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

class KeyFileSave : public testing::TestWithParam<SaveRun> {
  protected:
    void SetUp() override { forgetKeyConfig(); }
    void TearDown() override {
        chmod(dir.path().c_str(), 0700);
        for (const auto& [path, fd] : readers) {
            close(fd);
        }
        forgetKeyConfig();
    }

    // The folder as the runner has it: the player's own, or root's with the
    // strangers' links in it either way.
    void handOver(const SaveRun& run) {
        if (run.runner == Runner::player) {
            handToPlayer(dir);
        }
        for (const std::string& link : run.situation.strangersLinks) {
            if (lchown(dir.file(link).c_str(), strangerId, strangerId) != 0) {
                GTEST_SKIP() << "only root can hand a link to another user";
            }
        }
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
            case After::device:
                EXPECT_TRUE(fs::is_character_file(status)) << after.path << " is no device";
                break;
            case After::pipe:
                ASSERT_TRUE(fs::is_fifo(status)) << after.path << " is no pipe";
                if (readers.count(after.path) != 0) {
                    EXPECT_EQ(readAll(readers.at(after.path)), after.contents) << after.path;
                }
                break;
            case After::socket:
                EXPECT_TRUE(fs::is_socket(status)) << after.path << " is no socket";
                break;
        }
    }

    ScratchWorkingDir dir;
    std::map<std::string, int> readers;
};

TEST_P(KeyFileSave, LeavesEachPathAsThePlayerExpects) {
    const SaveRun& run = GetParam();
    const SaveCase& situation = run.situation;
    if (run.runner == Runner::root && geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    situation.arrange(dir);
    handOver(run);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    bindTheKeysFound(situation);
    keyMap["LEFT"] = SDLK_j;
    readers = openReaders(dir, situation.after);

    saveAs(run.runner);

    for (const After& after : situation.after) {
        expect(after);
    }
    EXPECT_EQ(keyMap["LEFT"], SDLK_j) << "the bindings in memory stay";
    if (situation.leftOnReload) {
        forgetKeyConfig();
        EXPECT_EQ(keyFor(actionLeft), *situation.leftOnReload);
    }
}

// Every case as the player, and those that ask for it as root as well.
std::vector<SaveRun> runsOf(const std::vector<SaveCase>& cases) {
    std::vector<SaveRun> runs;
    for (const SaveCase& situation : cases) {
        runs.push_back({situation, Runner::player});
        if (situation.alsoAsRoot) {
            runs.push_back({situation, Runner::root});
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, KeyFileSave,
    testing::ValuesIn(runsOf({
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
                 SDLK_j},
        SaveCase{"ChainOfLinksThroughASharedFolder",
                 linkThroughSharedFolder,
                 {{After::link, "keyconfig.txt", "shared/keys"},
                  {After::link, "shared/keys", "../dotfiles/keys"},
                  {After::file, "dotfiles/keys", newKeys},
                  {After::absent, "dotfiles/keys.new"},
                  {After::absent, "shared/keys.new"}},
                 SDLK_j},
        SaveCase{"LinkToADevice",
                 [](const ScratchDir& dir) {
                     makeDevice(dir, "null");
                     makeLink(dir, "keyconfig.txt", "null");
                 },
                 {{After::link, "keyconfig.txt", "null"},
                  {After::device, "null"},
                  {After::absent, "null.new"},
                  {After::absent, "keyconfig.txt.new"}},
                 SDLK_a,
                 {},
                 asRootToo},
        SaveCase{"PipeBeingRead",
                 [](const ScratchDir& dir) { makePipe(dir, "keyconfig.txt"); },
                 {{After::pipe, "keyconfig.txt", newKeys}, {After::absent, "keyconfig.txt.new"}},
                 std::nullopt},
        SaveCase{"LinkToAPipeNobodyReads",
                 [](const ScratchDir& dir) {
                     fs::create_directory(dir.file("pipes"));
                     makePipe(dir, "pipes/keys");
                     makeLink(dir, "keyconfig.txt", "pipes/keys");
                 },
                 {{After::link, "keyconfig.txt", "pipes/keys"},
                  {After::pipe, "pipes/keys"},
                  {After::absent, "pipes/keys.new"},
                  {After::absent, "keyconfig.txt.new"}},
                 std::nullopt},
        SaveCase{"Socket",
                 [](const ScratchDir& dir) { makeSocket(dir, "keyconfig.txt"); },
                 {{After::socket, "keyconfig.txt"}, {After::absent, "keyconfig.txt.new"}},
                 SDLK_a},
        SaveCase{"AnotherUsersLink",
                 [](const ScratchDir& dir) {
                     fs::create_directory(dir.file("dotfiles"));
                     dir.write("dotfiles/keys", oldKeys);
                     makeLink(dir, "keyconfig.txt", "dotfiles/keys");
                 },
                 {{After::link, "keyconfig.txt", "dotfiles/keys"},
                  {After::file, "dotfiles/keys", oldKeys},
                  {After::absent, "dotfiles/keys.new"},
                  {After::absent, "keyconfig.txt.new"}},
                 static_cast<SDLKey>(1),
                 {"keyconfig.txt"},
                 asRootToo},
        SaveCase{"ChainThroughAnotherUsersLink",
                 linkThroughSharedFolder,
                 {{After::link, "keyconfig.txt", "shared/keys"},
                  {After::link, "shared/keys", "../dotfiles/keys"},
                  {After::file, "dotfiles/keys", oldKeys},
                  {After::absent, "dotfiles/keys.new"},
                  {After::absent, "shared/keys.new"}},
                 static_cast<SDLKey>(1),
                 {"shared/keys"}},
    })),
    [](const testing::TestParamInfo<SaveRun>& info) {
        return std::string(info.param.situation.name) +
               (info.param.runner == Runner::root ? "AsRoot" : "");
    });

}  // namespace
