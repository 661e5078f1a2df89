// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed game started as the desktop menu starts it: the menu
// entry's Exec line, with nothing of the test's environment but a home, a
// display and a path. The key file goes to the player's configuration
// directory, not to wherever the menu happens to run programs, and the next
// start from the menu finds the keys there.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "e2e/support/game_in_x_server.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

const std::string installed = CHROMAWELL_INSTALLED_PREFIX;

// An entry's value with its own escapes undone: \s, \n, \t, \r and a doubled
// backslash.
std::string unescapedValue(const std::string& value) {
    const std::string codes = "sntr\\";
    const std::string meanings = " \n\t\r\\";
    std::string text;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const std::size_t code = at + 1 < value.size() && value[at] == '\\'
                                     ? codes.find(value[at + 1])
                                     : std::string::npos;
        if (code == std::string::npos) {
            text += value[at];
        } else {
            text += meanings[code];
            ++at;
        }
    }
    return text;
}

// The words of an Exec value as a desktop splits them: apart at spaces,
// except inside double quotes, where a backslash takes the next character
// as it is.
std::vector<std::string> execWords(const std::string& value) {
    const std::string text = unescapedValue(value);
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted && c == '\\' && at + 1 < text.size()) {
            word += text[++at];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// The words of the menu entry's first Exec line: the program, then its
// arguments.
std::vector<std::string> menuExecLine() {
    std::ifstream entry(installed + "/share/applications/chromawell.desktop");
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind("Exec=", 0) == 0) {
            return execWords(line.substr(5));
        }
    }
    return {};
}

class MenuStart : public GameInXServer {
  protected:
    // A screen on which the menu's --scale auto finds no whole scale of 2
    // and nothing larger than the frame that fits: the plain window, whose
    // pixels the looks at the well read as they are.
    MenuStart() : GameInXServer(XServer::Screen{1024, 704, 24}) {}

    // What a desktop session gives the programs of its menu; a session on
    // the SDL 1.2 compatibility layer has it on its library path.
    GameProcess::Environment session(const std::optional<std::string>& configHome) const {
        GameProcess::Environment variables = {{"HOME", dir.path()},
                                              {"DISPLAY", x.displayName()},
                                              {"PATH", "/usr/local/bin:/usr/bin:/bin"},
                                              {"XDG_CONFIG_HOME", configHome}};
        if (const char* compat = std::getenv(compatSdlVariable)) {
            variables["LD_LIBRARY_PATH"] = compat;
        }
        return GameProcess::only(variables);
    }

    // Re-binds LEFT to j from the menu, then starts from the menu again and
    // moves the next piece left with j. The key file must land in keyDir.
    void rebindAndPlayAgain(const std::optional<std::string>& configHome,
                            const std::string& keyDir) {
        const std::vector<std::string> exec = menuExecLine();
        const std::vector<std::string> arguments(exec.begin() + 1, exec.end());
        ASSERT_EQ(exec, (std::vector<std::string>{installed + "/libexec/chromawell/chromawell-menu",
                                                  "--scale", "auto", "--keep-best"}));
        {
            auto game = start(menuDir.path(), exec[0], session(configHome), arguments);
            const std::array<const char*, 7> keys = {"j", "d", "w", "s", "l", "p", "space"};
            ASSERT_NO_FATAL_FAILURE(rebindAllKeys(*game, keys));
            for (int wait = 0; wait < 250 && !std::ifstream(keyDir + "/keyconfig.txt"); ++wait) {
                std::this_thread::sleep_for(20ms);
            }
            x.pressKey("Escape");
            ASSERT_EQ(game->waitForExit(5s), 0);
        }
        std::ifstream saved(keyDir + "/keyconfig.txt");
        const std::string keys((std::istreambuf_iterator<char>(saved)), {});
        EXPECT_EQ(keys, "106\n100\n119\n115\n108\n112\n32\n");
        EXPECT_FALSE(menuDir.exists("keyconfig.txt"));
        EXPECT_FALSE(dir.exists("keyconfig.txt"));
        struct stat made {};
        ASSERT_EQ(stat(keyDir.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0700u) << "a configuration directory for the player alone";

        auto game = start(menuDir.path(), exec[0], session(configHome), arguments);
        expectKeyMovesNextPieceLeft("j", reactionTimeout);
        x.pressKey("Escape");
        EXPECT_EQ(game->waitForExit(5s), 0);
    }

    ScratchDir menuDir;  // where the menu runs its programs
};

TEST_F(MenuStart, KeepsTheKeysInDotConfigOfTheHome) {
    rebindAndPlayAgain(std::nullopt, dir.path() + "/.config/chromawell");
}

TEST_F(MenuStart, KeepsTheKeysInTheConfigHomeTheSessionNames) {
    const ScratchDir configHome;
    rebindAndPlayAgain(configHome.path() + "/settings", configHome.path() + "/settings/chromawell");
}

}  // namespace
