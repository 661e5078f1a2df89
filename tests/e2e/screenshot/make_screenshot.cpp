// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the README's pictures: the real game in a private X server, played
// by the end-to-end tests' player under --record until it has banked points
// and built a stack, caught while the next piece falls; then the very frame
// of the recording drawn again with colour patterns on. Usage:
// chromawell_screenshot <file.png> <patterns file.png>; scripts/screenshot.sh
// runs it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/support/followed_chain.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/picture_hash.h"
#include "e2e/support/player.h"
#include "e2e/support/reference_frames.h"
#include "e2e/support/window_png.h"

namespace {

using namespace std::chrono_literals;

std::string outputPath;
std::string patternsPath;

constexpr auto playTimeout = 300s;
constexpr int stackBlocks = 34;
// Rows the falling piece is let to come down before the picture.
constexpr int fallenRows = 3;

class Screenshot : public GameInXServer {};

TEST_F(Screenshot, OfAGameInProgress) {
    const std::string recording = dir.file("game.cwr");
    auto game = start(dir.path(), gameBinary(), {}, {"--record", recording});
    Player player(x);
    const auto deadline = Clock::now() + playTimeout;
    bool ready = false;
    while (!ready && Clock::now() < deadline) {
        const WindowView view = look();
        player.play(view);
        ready = !pointsLines(game->output()).empty() && view.blocksInWell() >= stackBlocks &&
                !view.chainBarLit();
    }
    ASSERT_TRUE(ready) << "the player banked no points or built no stack";
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    const auto falling = watchFor(
        [&](const WindowView& view) {
            const auto row = pivotRowInWell(entered->piece, view.well());
            return row && *row >= entered->pivotRow + fallenRows;
        },
        (fallenRows + 1) * gravityStep);
    ASSERT_TRUE(falling) << describe(look());
    ASSERT_TRUE(writeWindowPng(falling->image(), outputPath)) << outputPath;
    x.pressKey("Escape");
    ASSERT_EQ(game->waitForExit(5s), 0);

    std::string problem;
    const auto frames = ReferenceFrames::of(recording, problem);
    ASSERT_TRUE(frames) << problem;
    const auto frame = frames->find(pictureHash(falling->image()));
    ASSERT_TRUE(frame) << "the picture is no frame of the recording";
    ScratchDir work;
    GameProcess patterns(work.path(), {}, CHROMAWELL_FRAME_PICTURES,
                         {recording, work.file("pictures.txt"), "--patterns", "--picture",
                          std::to_string(*frame), patternsPath});
    EXPECT_EQ(patterns.waitForExit(120s), 0) << patterns.errors();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Usage: chromawell_screenshot <file.png> <patterns file.png>\n");
        return 2;
    }
    outputPath = argv[1];
    patternsPath = argv[2];
    return RUN_ALL_TESTS();
}
