// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colour patterns in the window: the recorded game replayed with and
// without them, every block's cell held against the game's own tiles, and
// F2 turning them on and off in a game in play.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/recorded_game.h"
#include "pieces/block.h"
#include "pieces/block_colors.h"
#include "pieces/color_marks.h"

namespace {

using namespace std::chrono_literals;

constexpr int cell = 32;
constexpr int previewLeft = 340;
constexpr int previewTop = 20;

// A block of one colour as the window shows it: drawn by the game's own code
// on a panel like the game's, then cut to the window's 5-6-5 bits. A plain
// block leaves its outermost ring to what lies beneath; a lit one paints it.
struct Tile {
    std::array<Rgb, cell * cell> pixels;
    bool lit;
};

Tile tileOf(uint8_t color, bool marked, bool lit) {
    setColorMarks(marked);
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> panel(
        SDL_CreateRGBSurface(0, cell, cell, 32, 0, 0, 0, 0), SDL_FreeSurface);
    Block block(0, 0, color);
    if (lit) {
        block.highlight();
    }
    block.draw(panel.get());
    setColorMarks(false);
    Tile tile{{}, lit};
    const auto* pixels = static_cast<const Uint32*>(panel->pixels);
    for (int pixel = 0; pixel < cell * cell; ++pixel) {
        Uint8 red = 0, green = 0, blue = 0;
        SDL_GetRGB(pixels[pixel], panel->format, &red, &green, &blue);
        tile.pixels[pixel] = windowColor(red, green, blue);
    }
    return tile;
}

// How many cells of a look show a block exactly as a plain tile, and how
// many exactly as a marked one; cells under sparks show neither.
struct TileCount {
    int plain = 0;
    int marked = 0;
};

class BlockTiles {
  public:
    BlockTiles() {
        for (int color = 0; color < blockColorCount; ++color) {
            for (const bool lit : {false, true}) {
                plain.push_back(tileOf(static_cast<uint8_t>(color), false, lit));
                marked.push_back(tileOf(static_cast<uint8_t>(color), true, lit));
            }
        }
    }

    TileCount count(const WindowImage& image, int left, int top, int columns, int rows) const {
        TileCount counted;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int x = left + column * cell;
                const int y = top + row * cell;
                counted.plain += showsAny(image, x, y, plain);
                counted.marked += showsAny(image, x, y, marked);
            }
        }
        return counted;
    }

    TileCount inWellAndPreview(const WindowImage& image) const {
        const TileCount well = count(image, 0, 0, WindowView::wellColumns, WindowView::wellRows);
        const TileCount preview = count(image, previewLeft, previewTop, 3, 4);
        return {well.plain + preview.plain, well.marked + preview.marked};
    }

  private:
    static bool shows(const WindowImage& image, int x, int y, const Tile& tile) {
        const int inset = tile.lit ? 0 : 1;
        for (int row = inset; row < cell - inset; ++row) {
            for (int column = inset; column < cell - inset; ++column) {
                if (!(image.at(x + column, y + row) == tile.pixels[row * cell + column])) {
                    return false;
                }
            }
        }
        return true;
    }

    static bool showsAny(const WindowImage& image, int x, int y, const std::vector<Tile>& tiles) {
        for (const Tile& tile : tiles) {
            if (shows(image, x, y, tile)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Tile> plain;
    std::vector<Tile> marked;
};

class ColourPatterns : public RecordedGameInXServer {
  protected:
    const BlockTiles tiles;
};

// Replayed plainly the window shows the recorded game's frames with plain
// blocks only; with --patterns it shows the frames the game draws with
// patterns on, where no block is plain and every one carries its mark.
TEST_F(ColourPatterns, AReplayShowsEveryBlockMarkedWithPatternsAndPlainWithout) {
    const RecordedGame* game = recordedGame();
    ASSERT_TRUE(game) << "the game could not be recorded";
    for (const bool patterns : {false, true}) {
        SCOPED_TRACE(patterns ? "with patterns" : "without patterns");
        std::string problem;
        const auto reference = ReferenceFrames::of(
            game->recording, problem,
            patterns ? std::vector<std::string>{"--patterns"} : std::vector<std::string>{});
        ASSERT_TRUE(reference) << problem;
        TileCount seen;
        std::vector<std::string> options = {"--fast"};
        if (patterns) {
            options.push_back("--patterns");
        }
        const WatchedReplay replay =
            watchReplay(*game, *reference, options, [&](const WindowView& view) {
                const TileCount look = tiles.inWellAndPreview(view.image());
                seen.plain += look.plain;
                seen.marked += look.marked;
            });
        EXPECT_EQ(replay.status, 0);
        EXPECT_EQ(replay.frames.mismatch(), "");
        EXPECT_FALSE(replay.frames.frames().empty());
        EXPECT_GT(patterns ? seen.marked : seen.plain, 0);
        EXPECT_EQ(patterns ? seen.plain : seen.marked, 0);
    }
}

// F2 turns the patterns on in a game in play and off again: the next piece
// in the preview shows it within a few frames.
TEST_F(ColourPatterns, FTwoTurnsThePatternsOnAndOffInPlay) {
    const auto game = start();
    const auto previewShows = [&](bool marked) {
        return watchFor(
            [&](const WindowView& view) {
                const TileCount preview = tiles.count(view.image(), previewLeft, previewTop, 3, 4);
                return marked ? preview.marked == 4 && preview.plain == 0
                              : preview.plain == 4 && preview.marked == 0;
            },
            reactionTimeout);
    };
    EXPECT_TRUE(previewShows(false)) << describe(look());
    x.pressKey("F2");
    EXPECT_TRUE(previewShows(true)) << describe(look());
    x.pressKey("F2");
    EXPECT_TRUE(previewShows(false)) << describe(look());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

}  // namespace
