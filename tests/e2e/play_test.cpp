// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playable game seen through its window: the glowing frame, the preview,
// pieces entering and falling, the pause, losing and starting again, and
// quitting at any moment. Real key events, the window read back as pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/support/game_in_x_server.h"
#include "e2e/support/seen_piece.h"

namespace {

using namespace std::chrono_literals;

// Frame 1 is drawn at once, the first piece enters in frame 20.
constexpr auto firstEntry = 19 * frameSlot;

// What 8 bits of red or blue read back as from the 5-6-5 window.
uint8_t fiveBits(int channel) {
    return static_cast<uint8_t>(channel & 0xF8);
}

bool wellIsEmpty(const WindowView& view) {
    return view.blocksInWell() == 0;
}

// The well with the piece unturned, pivot at (5, pivotRow), and nothing else.
std::vector<std::string> wellWith(const SeenPiece& piece, int pivotRow) {
    std::vector<std::string> well(WindowView::wellRows, std::string(WindowView::wellColumns, '.'));
    const auto cells = cellsOf(piece.shape, entryColumn, pivotRow);
    for (int index = 0; index < 4; ++index) {
        if (cells[index].row >= 0) {
            well[cells[index].row][cells[index].column] = colorLetter(piece.colors[index]);
        }
    }
    return well;
}

// Before the glow colour has taken its first step from magenta its red and
// blue are equal, ring by ring.
bool glowHasNotMoved(const WindowView& view) {
    for (int ring = 0; ring <= 20; ++ring) {
        const Rgb pixel = view.image().at(320 + ring, 320);
        if (pixel.red != pixel.blue) {
            return false;
        }
    }
    return true;
}

class PlayableGame : public GameInXServer {
  protected:
    // The game's first frame, caught as soon as the frame glows and read with
    // the game held still, so that nothing moves on meanwhile; nothing if the
    // game never draws. Its time is when it was caught.
    std::optional<WindowView> catchFirstFrame(GameProcess& game, Clock::time_point& caughtAt) {
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline) {
            // The bare screen is black and white (as the window reads it);
            // the glow is neither.
            const Rgb outerRing = x.pixel(320, 320);
            if (!(outerRing == Rgb{0, 0, 0}) && !(outerRing == Rgb{248, 252, 248})) {
                caughtAt = Clock::now();
                game.pause();
                WindowView view = look();
                game.resume();
                return view;
            }
        }
        return std::nullopt;
    }
};

// A test that has to see the very first frame starts a new game if it was
// too slow to catch it.
TEST_F(PlayableGame, RightAfterStartTheFrameGlowsMagentaDarkeningInwards) {
    std::optional<WindowView> first;
    for (int attempt = 0; attempt < 3 && !first; ++attempt) {
        GameProcess game(dir.path(), environment());
        Clock::time_point caughtAt;
        first = catchFirstFrame(game, caughtAt);
        ASSERT_TRUE(first) << "the game never drew its window";
        if (!glowHasNotMoved(*first)) {
            first.reset();
        }
        x.pressKey("Escape");
        EXPECT_EQ(game.waitForExit(5s), 0);
    }
    ASSERT_TRUE(first) << "never caught the first frame before the glow moved on";
    const WindowView& view = *first;
    // Ring i of a 255 channel is 255 - 255 * i / 20: 255 outermost, 128 at
    // ring 10, black at ring 20, on all four sides of the right half.
    for (int ring = 0; ring <= 20; ++ring) {
        const uint8_t level = fiveBits(255 - 255 * ring / 20);
        const Rgb expected{level, 0, level};
        EXPECT_EQ(view.image().at(320 + ring, 320), expected) << "left side, ring " << ring;
        EXPECT_EQ(view.image().at(639 - ring, 320), expected) << "right side, ring " << ring;
        EXPECT_EQ(view.image().at(480, ring), expected) << "top, ring " << ring;
        EXPECT_EQ(view.image().at(480, 639 - ring), expected) << "bottom, ring " << ring;
    }
    EXPECT_EQ(view.image().at(330, 320), (Rgb{128, 0, 128}));
    // The black inside, away from the preview and score panels.
    for (const auto& [x, y] :
         {std::pair{500, 100}, {341, 600}, {600, 600}, {560, 300}, {450, 170}}) {
        EXPECT_EQ(view.image().at(x, y), (Rgb{0, 0, 0})) << "at (" << x << ", " << y << ")";
    }
    EXPECT_FALSE(view.chainBarLit());
    EXPECT_EQ(view.scoreBars(), (std::array<int, 6>{}));
}

TEST_F(PlayableGame, ThePreviewShowsTheNextPieceWhichEntersTheWellAfterTwentyFrames) {
    GameProcess game(dir.path(), environment());
    Clock::time_point firstSeen;
    const auto first = catchFirstFrame(game, firstSeen);
    ASSERT_TRUE(first) << "the game never drew its window";
    const auto next = pieceInPreview(first->preview());
    ASSERT_TRUE(next) << describe(*first);
    EXPECT_TRUE(wellIsEmpty(*first)) << describe(*first);

    const auto entered = watchFor([](const WindowView& view) { return !wellIsEmpty(view); }, 5s);
    const auto after = Clock::now() - firstSeen;
    ASSERT_TRUE(entered) << "no piece came in";
    // Entered at (5, 0) and fallen one row in the same frame, with its drop
    // guides below it; a new piece waits in the preview.
    EXPECT_EQ(entered->well(), wellWith(*next, 1)) << describe(*entered) << describe(*next);
    EXPECT_TRUE(pieceInPreview(entered->preview())) << describe(*entered);
    // A busy machine only makes frames longer.
    EXPECT_GT(after, firstEntry - 150ms);
    EXPECT_LT(after, firstEntry + 800ms);
    for (const CellAt& cell : cellsOf(next->shape, entryColumn, 1)) {
        const Rgb floor = entered->image().at(cell.column * 32 + 16, 639);
        EXPECT_TRUE(floor.red == 8 || floor.green == 8 || floor.blue == 8)
            << "no drop guide under column " << cell.column;
        EXPECT_LE(std::max({floor.red, floor.green, floor.blue}), 8);
    }
    x.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(5s), 0);
}

TEST_F(PlayableGame, WhilePausedThePieceStaysWhereItIsAndFallsAgainAfterwards) {
    auto game = start();
    const auto entered = waitForNextPiece();
    ASSERT_TRUE(entered) << describe(look());
    const SeenPiece& piece = entered->piece;

    x.pressKey("space");
    ASSERT_TRUE(waitForPause(true));
    const auto paused = look().well();
    x.pressKey("a");  // no move while paused
    const auto moved =
        watchFor([&](const WindowView& view) { return view.well() != paused; }, 2 * gravityStep);
    EXPECT_FALSE(moved) << "paused:\n" << describe(paused) << "then:\n" << describe(*moved);

    x.pressKey("space");
    const auto fell = watchFor(
        [&](const WindowView& view) {
            const auto now = pivotRowInWell(piece, view.well());
            return now && *now > *pivotRowInWell(piece, paused);
        },
        3 * gravityStep);
    EXPECT_TRUE(fell) << "the piece never fell again:\n" << describe(look());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

TEST_F(PlayableGame, HardDropsStackPiecesUntilTheGameIsLostAndAFreshGameStarts) {
    auto game = start();
    loseTheGame(*game);
    ASSERT_EQ(occurrences(game->output(), startupLines), 2) << game->output();

    // Its first frame follows the start-up lines: an empty well, until the
    // first piece comes in 20 frames later. The lost game's sparks may still
    // fly; the cells are read from what most of their pixels show.
    const auto fresh = watchFor(wellIsEmpty, firstEntry);
    ASSERT_TRUE(fresh) << describe(look());
    EXPECT_TRUE(pieceInPreview(fresh->preview())) << describe(*fresh);
    EXPECT_EQ(fresh->scoreBars(), (std::array<int, 6>{}));
    EXPECT_EQ(game->output().rfind(startupLines, 0), 0u) << game->output();
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output().substr(game->output().size() - 15), "Exited cleanly\n");
}

// Escape finishes the frame and quits whatever the game is doing.
TEST_F(PlayableGame, EscapeQuitsWithStatusZeroAtAnyMoment) {
    struct Moment {
        const char* name;
        bool waitForPiece;
        std::vector<const char*> keysBefore;
    };
    const Moment moments[] = {
        {"before the first piece", false, {}}, {"with a piece falling", true, {}},
        {"while paused", true, {"space"}},     {"paused before the first piece", false, {"space"}},
        {"after a hard drop", true, {"w"}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        auto game = start();
        if (moment.waitForPiece) {
            ASSERT_TRUE(waitForNextPiece()) << describe(look());
        }
        x.pressKeys(moment.keysBefore);
        x.pressKey("Escape");
        EXPECT_EQ(game->waitForExit(5s), 0);
        EXPECT_EQ(game->output(), startupLines + "Exited cleanly\n");
    }
}

}  // namespace
