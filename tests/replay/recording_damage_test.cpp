// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings that cannot be replayed as they are: not recordings at all, of
// another format, cut short anywhere, damaged anywhere. Each one ends the
// replay with one line naming the file and what is wrong, never a crash or a
// hang; a recording cut short still replays the frames it holds.

#include <gtest/gtest.h>

#include <random>

#include "field/field.h"
#include "replay/recorder.h"
#include "replay/recording_player.h"
#include "support/recording_layout.h"
#include "support/recording_script.h"
#include "support/scratch_dir.h"

namespace {

constexpr int frames = 15;
const std::array<SDLKey, actionCount> defaultBindings = {SDLK_a, SDLK_d, SDLK_w,    SDLK_s,
                                                         SDLK_l, SDLK_p, SDLK_SPACE};

struct Replayed {
    bool opened = false;
    std::string problem;  // what open said, or what the replay wrote on standard error
    bool failed = false;
    int framesEnded = 0;  // frames played to their end, the failing one included
};

class DamagedRecording : public testing::Test {
  protected:
    void SetUp() override {
        getField(true);
        ScriptedOutside live(script);
        std::string problem;
        auto recorder = Recorder::create(dir.file("whole.cwr"), live, defaultBindings, problem);
        ASSERT_TRUE(recorder) << problem;
        ASSERT_EQ(askAll(*recorder, script).wrongAnswer, "");
        ASSERT_TRUE(recorder->finish());
        whole = dir.read("whole.cwr");
        layout = layoutOf(dir.file("whole.cwr"));
        ASSERT_EQ(layout.frameEnds.size(), static_cast<std::size_t>(frames));
        headerEnd = layout.headerEnd;
    }

    Replayed replay(const std::string& bytes) {
        dir.write("game.cwr", bytes);
        Replayed replayed;
        std::string problem;
        testing::internal::CaptureStderr();
        const auto player = RecordingPlayer::open(dir.file("game.cwr"), false, problem);
        replayed.opened = player != nullptr;
        if (player) {
            const Conversation conversation = askAll(*player, script);
            for (std::size_t index = 0; index < conversation.asked; ++index) {
                replayed.framesEnded += script[index].kind == Question::frameDone;
            }
            replayed.failed = player->failed();
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        replayed.problem = player ? errors : problem;
        return replayed;
    }

    // What a replay of a recording cut short says.
    std::string endsEarlyAfter(int frame) const {
        return "chromawell: " + dir.file("game.cwr") + ": the recording ends early, after frame " +
               std::to_string(frame) + "\n";
    }

    ScratchDir dir;
    const Script script = sampleGame(frames);
    std::string whole;
    RecordingLayout layout;
    std::size_t headerEnd = 0;
};

std::string withVersion(std::string bytes, uint16_t version) {
    bytes[recordingMagicLength] = static_cast<char>(version & 0xff);
    bytes[recordingMagicLength + 1] = static_cast<char>(version >> 8);
    return bytes;
}

TEST_F(DamagedRecording, AFileThatIsNoRecordingOfThisFormatIsRefusedAtOnce) {
    std::mt19937 dice(7);
    std::string noise(4096, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(dice());
    }
    std::string damagedSeed = whole;
    damagedSeed[headerEnd - 10] ^= 0x01;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a chromawell recording"},
        {noise, "not a chromawell recording"},
        {whole.substr(0, 10), "not a chromawell recording"},
        {std::string("CHROMAWELL RECORDING\n") + whole.substr(recordingMagicLength),
         "not a chromawell recording"},
        {withVersion(whole, 2), "a recording of format version 2, but this game plays version 1"},
        {withVersion(whole, 256),
         "a recording of format version 256, but this game plays version 1"},
        {whole.substr(0, recordingMagicLength + 1), "the recording ends inside its header"},
        {whole.substr(0, headerEnd - 1), "the recording ends inside its header"},
        {damagedSeed, "the recording is damaged: its header is damaged"},
    };
    for (const auto& [bytes, problem] : cases) {
        const Replayed replayed = replay(bytes);
        EXPECT_FALSE(replayed.opened) << problem;
        EXPECT_EQ(replayed.problem, problem) << bytes.size() << " bytes";
    }
    std::string missing;
    EXPECT_FALSE(RecordingPlayer::open(dir.file("missing.cwr"), false, missing));
    EXPECT_EQ(missing, "cannot open the recording: No such file or directory");
    std::string folder;
    EXPECT_FALSE(RecordingPlayer::open(dir.path(), false, folder));
    EXPECT_EQ(folder, "cannot read the recording: Is a directory");
}

// Cut after any byte, the recording replays every frame it holds whole and
// says where it ended; only the end mark itself makes it whole.
TEST_F(DamagedRecording, CutAnywhereItReplaysTheFramesItHoldsAndSaysWhereItEnded) {
    for (std::size_t length = headerEnd; length < whole.size(); ++length) {
        const int held = layout.frameAt(length) - 1;
        const Replayed replayed = replay(whole.substr(0, length));
        ASSERT_TRUE(replayed.opened) << length;
        EXPECT_FALSE(replayed.failed) << length;
        EXPECT_EQ(replayed.framesEnded, held) << length;
        EXPECT_EQ(replayed.problem, endsEarlyAfter(held)) << length;
    }
    const Replayed intact = replay(whole);
    EXPECT_EQ(intact.problem, "");
    EXPECT_EQ(intact.framesEnded, frames);
}

// A game that cannot go on, its display gone, stops wherever it is in a
// frame: the recording keeps every whole frame and nothing of the one it
// stopped in, so that it replays as a recording cut short there.
TEST_F(DamagedRecording, AGameStoppedAnywhereKeepsItsWholeFramesAndNothingMore) {
    for (std::size_t stop = 0; stop < script.size(); ++stop) {
        int framesDone = 0;
        {
            ScriptedOutside live(script);
            std::string problem;
            const auto recorder =
                Recorder::create(dir.file("stopped.cwr"), live, defaultBindings, problem);
            ASSERT_TRUE(recorder) << problem;
            for (std::size_t index = 0; index < stop; ++index) {
                ask(*recorder, script[index]);
                framesDone += script[index].kind == Question::frameDone;
            }
            ASSERT_TRUE(recorder->keepWholeFrames());
        }
        const std::string stopped = dir.read("stopped.cwr");
        const std::size_t kept = framesDone == 0 ? headerEnd : layout.frameEnds[framesDone - 1];
        EXPECT_EQ(stopped, whole.substr(0, kept)) << "stopped before question " << stop;
        const Replayed replayed = replay(stopped);
        EXPECT_FALSE(replayed.failed) << stop;
        EXPECT_EQ(replayed.framesEnded, framesDone) << stop;
        EXPECT_EQ(replayed.problem, endsEarlyAfter(framesDone)) << stop;
    }
}

// Every byte of every frame counts towards the frame's check, so a byte
// changed anywhere in a frame stops the replay at that frame, one way or
// another: a check that differs, answers out of turn, or an entry that
// cannot be read.
TEST_F(DamagedRecording, AByteChangedInAFrameStopsTheReplayAtThatFrame) {
    const std::size_t lastFrameStart = layout.frameEnds[frames - 2];
    for (std::size_t offset = headerEnd; offset < lastFrameStart; ++offset) {
        for (const uint8_t flip : {0x01, 0x80, 0xff}) {
            std::string bytes = whole;
            bytes[offset] = static_cast<char>(bytes[offset] ^ flip);
            const int frame = layout.frameAt(offset);
            const Replayed replayed = replay(bytes);
            ASSERT_TRUE(replayed.opened);
            EXPECT_TRUE(replayed.failed) << "byte " << offset << " ^ " << int(flip);
            const std::string atFrame = "at frame " + std::to_string(frame) + ": ";
            const std::string inFrame = "damaged in frame " + std::to_string(frame) + ": ";
            EXPECT_TRUE(replayed.problem.find(atFrame) != std::string::npos ||
                        replayed.problem.find(inFrame) != std::string::npos)
                << "byte " << offset << " ^ " << int(flip) << ": " << replayed.problem;
        }
    }
}

// A frame is read whole before it plays, so an entry no game could have
// recorded ends the replay before any of the frame plays.
TEST_F(DamagedRecording, EntriesThatCannotBeReadAreDamageNamedWithTheirFrame) {
    const char* const clockOutOfStep =
        "a clock reading that goes backwards or more than 24 days ahead";
    const std::string header = whole.substr(0, headerEnd);
    const std::string firstFrame = whole.substr(headerEnd, layout.frameEnds[0] - headerEnd);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x8a", "an entry of unknown kind 0x8a"},
        {"\xff", "an entry of unknown kind 0xff"},
        {std::string("\x82\xc3\x02", 3), "a key code beyond the keyboard"},
        {std::string("\x84\x01\xc3\x02", 4), "a key code beyond the keyboard"},
        {std::string("\x84\x00", 2), "held keys changed by an impossible count"},
        {std::string("\x84\xc4\x02", 3), "held keys changed by an impossible count"},
        {std::string("\x80\xff\xff\xff\xff\x10", 6), "a number too long"},
        {std::string("\x80\xff\xff\xff\xff\x80\x01", 7), "a number too long"},
        {std::string(maxEntriesPerFrame + 1, '\x81'), "a frame holds too many entries"},
        // One millisecond back, 2^31 ms on (which the game counts as back),
        // and thirty days on.
        {std::string("\x80\xff\xff\xff\xff\x0f", 6), clockOutOfStep},
        {std::string("\x80\x80\x80\x80\x80\x08", 6), clockOutOfStep},
        {std::string("\x80\x80\x90\xfb\xd3\x09", 6), clockOutOfStep},
    };
    for (const auto& [entries, damage] : cases) {
        const Replayed replayed =
            replay(header + firstFrame + entries + whole.substr(layout.frameEnds[0]));
        EXPECT_TRUE(replayed.failed) << damage;
        EXPECT_EQ(replayed.framesEnded, 1) << damage;
        EXPECT_EQ(replayed.problem, "chromawell: " + dir.file("game.cwr") +
                                        ": the recording is damaged in frame 2: " + damage + "\n");
    }
}

}  // namespace
