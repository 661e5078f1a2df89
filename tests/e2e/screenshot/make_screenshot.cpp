// Takes the README's picture: the real game in a private X server, played
// by the end-to-end tests' player until it has banked points and built a
// stack, caught while the next piece falls. Usage:
// chromawell_screenshot <file.png>; scripts/screenshot.sh runs it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/support/followed_chain.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/player.h"
#include "png_file.h"

namespace {

using namespace std::chrono_literals;

std::string outputPath;

constexpr auto playTimeout = 300s;
constexpr int stackBlocks = 34;
// Rows the falling piece is let to come down before the picture.
constexpr int fallenRows = 3;

bool writePicture(const WindowImage& image, const std::string& path) {
    RgbaPicture picture(WindowImage::size, WindowImage::size);
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            const Rgb pixel = image.at(x, y);
            uint8_t* out =
                &picture.pixels[(static_cast<std::size_t>(y) * WindowImage::size + x) * 4];
            out[0] = pixel.red;
            out[1] = pixel.green;
            out[2] = pixel.blue;
            out[3] = 0xFF;
        }
    }
    return writePng(path, picture);
}

class Screenshot : public GameInXServer {};

TEST_F(Screenshot, OfAGameInProgress) {
    auto game = start();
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
    ASSERT_TRUE(writePicture(falling->image(), outputPath)) << outputPath;
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: chromawell_screenshot <file.png>\n");
        return 2;
    }
    outputPath = argv[1];
    return RUN_ALL_TESTS();
}
