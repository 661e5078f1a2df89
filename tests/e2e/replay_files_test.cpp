// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings handed to the real game, headless: whole, not recordings at all,
// of another format, cut short between and inside frames, and with a byte of
// a frame changed. The game needs no display and no sound for them, and
// answers each with its status and at most one line naming the file.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "e2e/support/game_process.h"
#include "support/recording_layout.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr int recordedFrames = 2000;

struct Replay {
    std::optional<int> status;
    std::string output;
    std::string errors;
};

class ReplayFiles : public testing::Test {
  protected:
    // One game for the suite: the soak's player, recorded.
    static void SetUpTestSuite() {
        files = std::make_unique<ScratchDir>();
        GameProcess soak(files->path(), {{"SDL_VIDEODRIVER", "dummy"}}, CHROMAWELL_SOAK_BINARY,
                         {"24", std::to_string(recordedFrames), "0", files->file("whole.cwr")});
        ASSERT_EQ(soak.waitForExit(120s), 0) << soak.errors();
        whole = files->read("whole.cwr");
        const RecordingLayout layout = layoutOf(files->file("whole.cwr"));
        ASSERT_EQ(layout.frameEnds.size(), static_cast<std::size_t>(recordedFrames));
        headerEnd = layout.headerEnd;
        frameEnds = layout.frameEnds;
    }

    static void TearDownTestSuite() { files.reset(); }

    // The game replays the bytes headless, with no display and no sound
    // device to fall back on.
    Replay replay(const std::string& bytes) {
        dir.write(name, bytes);
        return replayFile(name);
    }

    Replay replayFile(const std::string& file) {
        GameProcess game(dir.path(), {{"DISPLAY", std::nullopt}, {"HOME", dir.path()}},
                         gameBinary(), {"--replay", file, "--headless"});
        Replay replay;
        replay.status = game.waitForExit(120s);
        replay.output = game.output();
        replay.errors = game.errors();
        return replay;
    }

    std::string line(const std::string& text) const {
        return "chromawell: " + name + ": " + text + "\n";
    }

    static std::unique_ptr<ScratchDir> files;
    static std::string whole;
    static std::size_t headerEnd;
    static std::vector<std::size_t> frameEnds;

    ScratchDir dir;
    const std::string name = "game.cwr";
};

std::unique_ptr<ScratchDir> ReplayFiles::files;
std::string ReplayFiles::whole;
std::size_t ReplayFiles::headerEnd = 0;
std::vector<std::size_t> ReplayFiles::frameEnds;

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

TEST_F(ReplayFiles, AWholeRecordingReplaysWithoutDisplayOrSoundAndLeavesNoKeyFile) {
    const Replay replayed = replay(whole);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.errors, "");
    EXPECT_TRUE(startsWith(replayed.output, "SDL initialized fine.\nEntering main loop.\n"))
        << replayed.output;
    EXPECT_NE(replayed.output.find(" points!\n"), std::string::npos) << replayed.output;
    EXPECT_FALSE(dir.exists("keyconfig.txt"));
}

TEST_F(ReplayFiles, FilesThatAreNoRecordingOfThisFormatEndWithStatusThree) {
    std::mt19937 dice(11);
    std::string noise(100000, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(dice());
    }
    std::string foreign = whole;
    foreign[21] = 7;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a chromawell recording"},
        {noise, "not a chromawell recording"},
        {foreign, "a recording of format version 7, but this game plays version 1"},
        {whole.substr(0, headerEnd - 3), "the recording ends inside its header"},
    };
    for (const auto& [bytes, problem] : cases) {
        const Replay replayed = replay(bytes);
        EXPECT_EQ(replayed.status, 3) << problem;
        EXPECT_EQ(replayed.errors, line(problem));
        EXPECT_EQ(replayed.output, "");
    }
    // An empty name is no file's: no live game in its stead.
    for (const std::string missing : {"missing.cwr", ""}) {
        const Replay replayed = replayFile(missing);
        EXPECT_EQ(replayed.status, 3) << missing;
        EXPECT_EQ(replayed.errors, "chromawell: " + missing +
                                       ": cannot open the recording: No such file or directory\n");
        EXPECT_EQ(replayed.output, "") << missing;
    }
}

// A recording cut short, as a crash or a full disk leaves it, replays the
// frames it holds: the console says what the whole replay says up to there.
TEST_F(ReplayFiles, ARecordingCutShortReplaysTheFramesItHoldsAndSaysWhereItEnded) {
    const Replay intact = replay(whole);
    const std::vector<std::pair<std::size_t, int>> cuts = {
        {headerEnd, 0},
        {headerEnd + 1, 0},
        {frameEnds[0], 1},
        {frameEnds[999] - 3, 999},
        {frameEnds[999], 1000},
        {frameEnds.back(), recordedFrames},
        {whole.size() - 1, recordedFrames},
    };
    for (const auto& [length, framesHeld] : cuts) {
        const Replay replayed = replay(whole.substr(0, length));
        EXPECT_EQ(replayed.status, 0) << length;
        EXPECT_EQ(replayed.errors,
                  line("the recording ends early, after frame " + std::to_string(framesHeld)));
        EXPECT_TRUE(startsWith(intact.output, replayed.output)) << replayed.output;
        EXPECT_EQ(replayed.output.empty(), framesHeld == 0) << length;
    }
}

// The recording is flushed at least once a second, so a game killed while it
// records keeps all but its last second, and that replays.
TEST_F(ReplayFiles, AGameKilledWhileRecordingKeepsAllButItsLastSecond) {
    const auto played = 3s;
    GameProcess game(dir.path(), {{"SDL_VIDEODRIVER", "dummy"}, {"HOME", dir.path()}}, gameBinary(),
                     {"--record", name});
    ASSERT_TRUE(game.waitForOutput("Entering main loop.\n", 20s)) << game.errors();
    std::this_thread::sleep_for(played);
    game.signal(SIGKILL);
    game.waitForExit(10s);
    const Replay replayed = replayFile(name);
    EXPECT_EQ(replayed.status, 0);
    const std::string ending = "chromawell: " + name + ": the recording ends early, after frame ";
    ASSERT_TRUE(startsWith(replayed.errors, ending)) << replayed.errors;
    const int framesHeld = std::stoi(replayed.errors.substr(ending.size()));
    EXPECT_GE(framesHeld, (played - 1s - 500ms) / 41ms) << "frames held";
    EXPECT_EQ(replayed.output, "SDL initialized fine.\nEntering main loop.\n");
}

// The checks of the game's state after every frame find a changed byte in
// the very frame it is in.
TEST_F(ReplayFiles, AByteChangedInAFrameEndsTheReplayAtThatFrameWithStatusThree) {
    const Replay intact = replay(whole);
    for (const int frame : {1, 1000, recordedFrames}) {
        for (const std::size_t offset : {frameEnds[frame - 1] - 1, frameEnds[frame - 1] - 7}) {
            std::string bytes = whole;
            bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
            const Replay replayed = replay(bytes);
            EXPECT_EQ(replayed.status, 3) << "byte " << offset;
            const std::string atFrame = "at frame " + std::to_string(frame) + ": ";
            const std::string inFrame = "damaged in frame " + std::to_string(frame) + ": ";
            EXPECT_TRUE(replayed.errors.find(atFrame) != std::string::npos ||
                        replayed.errors.find(inFrame) != std::string::npos)
                << replayed.errors;
            EXPECT_EQ(std::count(replayed.errors.begin(), replayed.errors.end(), '\n'), 1);
            EXPECT_TRUE(startsWith(intact.output, replayed.output));
        }
    }
}

}  // namespace
