// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A frame's check stands for the whole game after the frame: two games that
// differ in any part of it must end the frame with different checks, or a
// replay that went astray there is only caught frames later, when the
// difference has reached a part the check does see.

#include "replay/game_digest.h"

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/row_sweep.h"
#include "render/particles.h"
#include "score/score.h"
#include "support/particle_drain.h"
#include "support/quad_maker.h"
#include "support/test_grid.h"

namespace {

// Builds one busy game, takes its check, then alters one thing at a time and expects a different
// check. setGameMidChain lays the game out, an entry of changes alters it, and gameCheck hashes
// the result. The field, the score, the sparks and the sweep's variables are shared by the whole
// program, so the game is laid out again before each change.
constexpr uint8_t red = 0;
constexpr uint8_t yellow = 3;

// Starts a new hash on each call, so nothing of an earlier check enters the next one.
uint32_t gameCheck() {
    Fnv1a hash;
    addGameState(hash);
    return hash.value();
}

// A score of `banked` points, with `pending` points of a chain gathered and a
// multiplier of 1 + `excess`.
void scoreWith(int32_t banked, int32_t pending, int32_t excess) {
    Score& score = *getScore(true);
    // Bonuses are counted in units of 20 points: 400 is 20 units and 60 is 3. The division drops
    // remainders, so pass multiples of 20.
    score.addBonus(bonusGroup, banked / 20);
    testing::internal::CaptureStdout();
    // Banking comes before the pending points and the multiplier are added, so that neither enters
    // the banked sum. Anything printed here is captured to keep it out of the test's output.
    score.commit();
    testing::internal::GetCapturedStdout();
    score.addBonus(bonusGroup, pending / 20);
    score.addMultiplier(multiplierGroupExcess, excess);
}

// A game in the middle of a chain, with every part of its state in use: a
// stack, both pieces, a falling part of the stack, banked and pending points,
// a row being swept and a spark in the air.
void setGameMidChain() {
    // Sparks of the previous layout would otherwise stay and add to the one spawned at the end.
    drainParticles();
    Field& field = *getField(true);
    // The two lines fill rows 18 and 19. The entries of changes rely on this layout: (1, 19) and
    // (0, 18) hold blocks, while (2, 18) and (4, 19) are empty.
    layPicture(field.grid, {
                               "Y.........",
                               "RGBY.CM..R",
                           });
    field.currentQuad = makeQuadOf(0, {0, 1, 2, 3}, 4, 3, &field.grid);
    field.nextQuad = makeQuadOf(1, {1, 2, 3, 4}, 1, 1, &field.grid);
    Region falling(&field.grid);
    falling.append(new Block(7, 12, yellow));
    falling.append(new Block(7, 13, red));
    field.fallingRegions.push_back(falling);
    field.frameCount = 500;
    field.speed = 15;
    field.needNewQuad = false;
    field.sweeping = true;
    field.chaining = true;
    field.splitPending = false;
    field.chainCount = 2;
    field.repeatDelay = 3;
    sweepColumn = 4;
    markedRows[gridRows - 1] = true;
    scoreWith(400, 60, 2);
    spawnParticle(100, 100, red);
}

// The cell must hold a block, since its pointer is followed unchecked.
Block& blockAt(Field& field, int column, int row) {
    return *field.grid[column][row];
}

Block& fallingBlock(Field& field) {
    return *field.fallingRegions.front().blocks().front();
}

// A plain function pointer takes only lambdas without captures, so a change reaches the score, the
// sweep and the sparks through their globals and ignores the field it is given.
struct Change {
    const char* what;
    void (*make)(Field& field);
};

const Change changes[] = {
    {"a block more in the stack", [](Field& field) { field.grid[2][18] = new Block(2, 18, red); }},
    {"a block less in the stack",
     [](Field& field) {
         // The cell's pointer is cleared right after the delete, so that the grid is not left
         // pointing at a freed block.
         delete field.grid[1][19];
         field.grid[1][19] = nullptr;
     }},
    {"a stack block of another colour",
     [](Field& field) { blockAt(field, 0, 18).colorIndex = red; }},
    {"a stack block one cell over",
     [](Field& field) {
         // Column 4 is empty, so the swap moves the block from column 5 and leaves a gap behind.
         // The block also keeps its own column, which has to follow.
         std::swap(field.grid[5][19], field.grid[4][19]);
         blockAt(field, 4, 19).setCol(4);
     }},
    {"no current piece", [](Field& field) { field.currentQuad.reset(); }},
    {"the current piece of another shape",
     [](Field& field) {
         field.currentQuad = makeQuadOf(2, {0, 1, 2, 3}, 4, 3, &field.grid);
     }},
    {"the current piece of other colours",
     [](Field& field) {
         // The same four colours with the last two exchanged: a check that ignored which block has
         // which colour would miss it.
         field.currentQuad = makeQuadOf(0, {0, 1, 3, 2}, 4, 3, &field.grid);
     }},
    {"the current piece a column over", [](Field& field) { field.currentQuad->moveTo(5, 3); }},
    {"the current piece a row lower", [](Field& field) { field.currentQuad->moveTo(4, 4); }},
    {"no next piece", [](Field& field) { field.nextQuad.reset(); }},
    {"the next piece of another shape",
     [](Field& field) {
         field.nextQuad = makeQuadOf(3, {1, 2, 3, 4}, 1, 1, &field.grid);
     }},
    {"the next piece of other colours",
     [](Field& field) {
         field.nextQuad = makeQuadOf(1, {1, 2, 4, 3}, 1, 1, &field.grid);
     }},
    {"no falling part",
     [](Field& field) {
         // The blocks are deleted while the list still leads to them; after clear() nothing here
         // would.
         for (const Block* block : field.fallingRegions.front().blocks()) {
             delete block;
         }
         field.fallingRegions.clear();
     }},
    {"a falling part more",
     [](Field& field) {
         Region more(&field.grid);
         more.append(new Block(0, 10, red));
         field.fallingRegions.push_back(more);
     }},
    {"a falling block of another colour", [](Field& field) { fallingBlock(field).colorIndex = 5; }},
    {"a falling block a row lower", [](Field& field) { fallingBlock(field).setRow(13); }},
    {"a falling block a column over", [](Field& field) { fallingBlock(field).setCol(8); }},
    {"a falling block lit", [](Field& field) { fallingBlock(field).highlight(); }},
    {"more points banked", [](Field&) { scoreWith(440, 60, 2); }},
    {"more points pending", [](Field&) { scoreWith(400, 80, 2); }},
    {"a larger multiplier", [](Field&) { scoreWith(400, 60, 3); }},
    {"a frame more", [](Field& field) { ++field.frameCount; }},
    {"a step faster", [](Field& field) { --field.speed; }},
    {"paused", [](Field& field) { field.paused = true; }},
    {"dropping softly", [](Field& field) { field.softDrop = true; }},
    {"dropping hard", [](Field& field) { field.hardDrop = true; }},
    {"a new piece due", [](Field& field) { field.needNewQuad = true; }},
    {"no sweep running", [](Field& field) { field.sweeping = false; }},
    {"the sweep a column further", [](Field&) { ++sweepColumn; }},
    {"a row more marked for the sweep", [](Field&) { markedRows[gridRows - 2] = true; }},
    {"no chain falling", [](Field& field) { field.chaining = false; }},
    {"the stack still to split", [](Field& field) { field.splitPending = true; }},
    {"a clear more in the chain", [](Field& field) { ++field.chainCount; }},
    {"a frame longer before a held key repeats", [](Field& field) { ++field.repeatDelay; }},
    {"a spark more", [](Field&) { spawnParticle(200, 300, yellow); }},
};

class GameCheck : public testing::Test {
  protected:
    // The field, the score and the sparks outlive the test, so they are reset for whichever test
    // runs next.
    void TearDown() override {
        drainParticles();
        getField(true);
        getScore(true);
    }
};

TEST_F(GameCheck, ChangingAnyOnePartOfTheGameChangesTheCheck) {
    setGameMidChain();
    const uint32_t unchanged = gameCheck();
    // Laying out the same game twice must give one value. If the layout itself varied, the
    // comparisons below would pass without proving anything.
    setGameMidChain();
    ASSERT_EQ(gameCheck(), unchanged) << "the same game must give the same check";
    for (const Change& change : changes) {
        setGameMidChain();
        change.make(*getField(false));
        // EXPECT rather than ASSERT lets the loop go on, so one run names every change the check
        // fails to notice.
        EXPECT_NE(gameCheck(), unchanged) << change.what;
    }
}

}  // namespace
