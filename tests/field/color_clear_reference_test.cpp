// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour scan against the plain one that keeps a list of examined cells
// and searches it: on many random wells, the same groups cleared in the same
// order, with the same notes, sparks, score calls and calls of drawRand().

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/random_draws.h"
#include "render/particles.h"
#include "support/field_fixture.h"
#include "support/particle_drain.h"
#include "support/reference_drawing.h"
#include "support/reference_region.h"
#include "support/test_grid.h"

namespace {

// What one colour scan did, to set beside another's.
struct ScanOutcome {
    std::vector<std::string> well;
    bool chaining;
    int32_t chainCount;
    std::vector<SoundRequest> sounds;
    std::vector<ScoreCall> scores;
    std::vector<SparkState> sparks;
    int nextDraw;
};

class ColorClearReferenceTest : public FieldTest {
  protected:
    ScanOutcome scan(Field& well, const std::vector<std::string>& picture, int32_t chainCount,
                     unsigned seed, void (*colorScan)(Field&)) {
        layPicture(well.grid, picture);
        well.chainCount = chainCount;
        sounds.clear();
        scores.clear();
        seedRand(seed);
        colorScan(well);
        ScanOutcome outcome = {pictureOf(well.grid, gridRows),
                               well.chaining,
                               well.chainCount,
                               sounds.requests(),
                               scores.calls(),
                               sparkStates(particles),
                               drawRand()};
        drainParticles();
        return outcome;
    }
};

TEST_F(ColorClearReferenceTest, ScanMatchesTheListSearchingScan) {
    std::minstd_rand dice(11);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::vector<std::string> picture = randomPicture(dice, 2, 5, 40);
        const int32_t chainCount = static_cast<int32_t>(dice() % 3);
        Field game;
        Field reference;
        const ScanOutcome found =
            scan(game, picture, chainCount, seed, [](Field& well) { well.colorclear(); });
        const ScanOutcome wanted = scan(reference, picture, chainCount, seed, referenceColorClear);
        SCOPED_TRACE(testing::Message() << "well " << seed);
        ASSERT_EQ(found.well, wanted.well);
        ASSERT_EQ(found.chaining, wanted.chaining);
        ASSERT_EQ(found.chainCount, wanted.chainCount);
        ASSERT_EQ(found.sounds, wanted.sounds);
        ASSERT_EQ(found.scores, wanted.scores);
        ASSERT_TRUE(found.sparks == wanted.sparks);
        ASSERT_EQ(found.nextDraw, wanted.nextDraw);
    }
}

}  // namespace
