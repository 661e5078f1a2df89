// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/color_cycler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/random_draws.h"

namespace {

// A clock the test moves by hand. Every reading may also move it on by
// `drift` ms, as a busy frame would.
uint32_t fakeNow = 0;
uint32_t drift = 0;

// Returns the time before adding the drift, so after a reading fakeNow stands at that reading plus
// drift.
uint32_t readFakeClock() {
    const uint32_t now = fakeNow;
    fakeNow += drift;
    return now;
}

// The channel a step of the cycler should pick: drawRand() called until it
// names a channel other than `skip`.
int32_t replayChoice(int32_t skip) {
    int32_t channel = 0;
    do {
        channel = drawRand() % 3;
    } while (channel == skip);
    return channel;
}

class ColorCyclerTest : public testing::Test {
  protected:
    // The clock is global and outlives each test, so both values are reset here; a drift of 1 left
    // by one test would shift the next one's times.
    void SetUp() override {
        fakeNow = 1000;
        drift = 0;
    }

    // Lets just enough time pass for one step, then asks for the colour.
    GlowColor nextStep(ColorCycler& cycler) {
        // At rate 24 the interval is 1000 / 24 = 41 whole milliseconds, and a step needs more than
        // that, so 42 is the least that brings one.
        fakeNow += 42;
        return cycler.color();
    }
};

TEST_F(ColorCyclerTest, StartsAtMagentaWithGreenAndNoStep) {
    ColorCycler cycler(24, readFakeClock);
    EXPECT_EQ(cycler.rate, 24u);
    EXPECT_EQ(cycler.rgb, (GlowColor{255, 0, 255}));
    EXPECT_EQ(cycler.lastStep, 1000u);
    EXPECT_EQ(cycler.step, 0);
    EXPECT_EQ(cycler.channel, 1);
    EXPECT_EQ(cycler.color(), (GlowColor{255, 0, 255}));
}

TEST_F(ColorCyclerTest, StepsOnlyWhenMoreThanTheIntervalHasPassed) {
    struct Case {
        uint32_t start;
        uint32_t elapsed;
        bool steps;
    };
    // From 0xFFFFFFF0, 42 ms on reads 26 after the wrap; the unsigned difference 26 - 0xFFFFFFF0
    // is still 42, so the step is due.
    const Case cases[] = {
        {1000, 0, false},         {1000, 41, false},       {1000, 42, true},
        {0xFFFFFFF0u, 41, false}, {0xFFFFFFF0u, 42, true},  // across the clock's wrap
    };
    for (const Case& c : cases) {
        fakeNow = c.start;
        // Built after the clock is set, since lastStep starts from the time at construction.
        ColorCycler cycler(24, readFakeClock);
        fakeNow += c.elapsed;
        // Whichever full channel is drawn drops to 250, so any step shows as a colour other than
        // magenta; no seed is needed.
        const bool stepped = cycler.color() != GlowColor{255, 0, 255};
        EXPECT_EQ(stepped, c.steps) << c.elapsed << " ms after " << c.start;
        EXPECT_EQ(cycler.lastStep, c.steps ? fakeNow : c.start);
    }
}

TEST_F(ColorCyclerTest, StepsStayMoreThanFortyOneMillisecondsApartHoweverOftenAsked) {
    drift = 1;
    ColorCycler cycler(24, readFakeClock);
    std::vector<uint32_t> stepTimes;
    GlowColor shown = cycler.color();
    // Only the cycler's own readings move the clock on, 1 ms each, and so end this loop.
    while (fakeNow < 5000) {
        const GlowColor now = cycler.color();
        if (now != shown) {
            stepTimes.push_back(cycler.lastStep);
            // With a drift of 1, fakeNow - 1 is the latest reading. Keeping the time of the
            // earlier interval check would leave lastStep one lower.
            EXPECT_EQ(cycler.lastStep, fakeNow - 1) << "the clock is read again for the step";
        }
        shown = now;
    }
    // Steps about 43 ms apart fit some 93 times into 4000 ms, so 50 is a loose floor; it also
    // keeps stepTimes[0] valid and the loop below from passing on nothing.
    ASSERT_GT(stepTimes.size(), 50u);
    EXPECT_GT(stepTimes[0] - 1000, 41u);
    for (size_t i = 1; i < stepTimes.size(); ++i) {
        EXPECT_GT(stepTimes[i] - stepTimes[i - 1], 41u) << "step " << i;
    }
}

TEST_F(ColorCyclerTest, FirstChannelToFadeIsDrawnAmongTheFullOnes) {
    bool redrawSeen = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        seedRand(seed);
        // A first draw of 1 names green, which is empty at the start, so this seed makes the
        // cycler draw again.
        if (drawRand() % 3 == 1) {
            redrawSeen = true;
        }
        // The look at the first draw used it up, so the sequence is restarted before the replay,
        // and once more before the cycler runs.
        seedRand(seed);
        const int32_t expected = replayChoice(1);
        // The value following the replayed draws; the cycler must leave the generator exactly
        // here.
        const int next = drawRand();
        seedRand(seed);
        ColorCycler cycler(24, readFakeClock);
        nextStep(cycler);
        SCOPED_TRACE(seed);
        EXPECT_EQ(cycler.channel, expected);
        EXPECT_EQ(cycler.step, -5);
        EXPECT_EQ(cycler.rgb[expected], 250);
        EXPECT_EQ(drawRand(), next) << "no more draws than needed";
    }
    EXPECT_TRUE(redrawSeen) << "some seed should have drawn the empty green first";
}

// Fifty-one steps take a full channel to 0, the next picks an empty one to
// fade in, and fifty-one more fill it.
TEST_F(ColorCyclerTest, WandersAlongTheEdgesOfTheColourCube) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        seedRand(seed);
        const int32_t fadingOut = replayChoice(1);
        // Must follow the first replay, as it continues the same draws. Once fadingOut is empty
        // the channel still full is 2 - fadingOut: if red (0) faded, blue (2) is skipped, leaving
        // red or green. The channel just emptied may thus come straight back.
        const int32_t fadingIn = replayChoice(2 - fadingOut);
        seedRand(seed);
        ColorCycler cycler(24, readFakeClock);
        GlowColor before = cycler.rgb;
        for (int stepIndex = 1; stepIndex <= 102 * 4; ++stepIndex) {
            SCOPED_TRACE(testing::Message() << "step " << stepIndex);
            const GlowColor after = nextStep(cycler);
            int moved = 0;
            for (int channel = 0; channel < 3; ++channel) {
                // 255 is 51 steps of 5, so a channel moving by 5 lands exactly on 0 and 255.
                ASSERT_EQ(after[channel] % 5, 0);
                moved += after[channel] != before[channel];
            }
            const int sum = after[0] + after[1] + after[2];
            ASSERT_EQ(moved, 1);
            // The count above shows that one channel moved, and the sum shows by how much.
            ASSERT_EQ(std::abs(sum - (before[0] + before[1] + before[2])), 5);
            if (stepIndex % 102 == 51) {
                ASSERT_EQ(sum, 255) << "a primary";
            } else if (stepIndex % 102 == 0) {
                ASSERT_EQ(sum, 510) << "a mixture";
            }
            // Only the first two choices were replayed; later ones are held to the sums alone.
            if (stepIndex == 51) {
                EXPECT_EQ(after[fadingOut], 0);
            } else if (stepIndex == 52) {
                EXPECT_EQ(before[fadingIn], 0);
                EXPECT_EQ(after[fadingIn], 5);
                EXPECT_EQ(cycler.step, 5);
            }
            before = after;
        }
    }
}

}  // namespace
