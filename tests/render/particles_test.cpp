// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/random_draws.h"
#include "support/particle_drain.h"
#include "support/surface.h"

namespace {

// Drives single sparks through animate() and checks their motion, fading, drawn size and end of
// life. Spawning adds a spark to the global particles list and draws its speed from the shared
// random generator; animate() then moves and paints it, or deletes it and takes it off the list.
// Tests therefore seed the generator before predicting speeds, or overwrite dx and dy to fix the
// path. Since the list outlives a test, SetUp demands that it be empty and TearDown drains it.
class ParticlesTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(particles.empty()); }
    void TearDown() override { drainParticles(); }

    // Compares addresses without dereferencing, so it can be asked about a spark that has deleted
    // itself, as long as no new one was spawned since.
    bool alive(const Particle* particle) const {
        return std::find(particles.begin(), particles.end(), particle) != particles.end();
    }

    SurfacePtr window = makeSurface(640, 640);
};

TEST_F(ParticlesTest, PlainSparkDrawsDxThenDy) {
    seedRand(7);
    const int first = drawRand();
    const int second = drawRand();
    const int next = drawRand();
    // Seeding again replays the same draws, so the spark must use the first two and leave the
    // third for the check below.
    seedRand(7);
    spawnParticle(100, 200, 3);
    ASSERT_EQ(particles.size(), 1u);
    const Particle& spark = *particles.back();
    // For draws of 0 or more, dx lies in -15 to 14 and dy in -15 to 4, so plain sparks mostly
    // start upwards.
    EXPECT_EQ(spark.dx, first % 30 - 15);
    EXPECT_EQ(spark.dy, second % 20 - 15);
    EXPECT_EQ(drawRand(), next);
    EXPECT_EQ(spark.x, 100);
    EXPECT_EQ(spark.y, 200);
    EXPECT_EQ(spark.life, 100);
    EXPECT_EQ(spark.color.red, 255);
    EXPECT_EQ(spark.color.green, 255);
    EXPECT_EQ(spark.color.blue, 0);
}

TEST_F(ParticlesTest, BouncySparkTakesItsAngleFromTheThirdDraw) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        seedRand(seed);
        // Two draws are used up before the angle although they do not affect the bouncy spark's
        // speed.
        drawRand();
        drawRand();
        const double angle = drawRand() / 32767.0 * 2 * M_PI;
        const int next = drawRand();
        seedRand(seed);
        spawnBouncyParticle(50, 60, 1);
        const Particle& spark = *particles.back();
        SCOPED_TRACE(seed);
        // The casts cut towards zero: at 45 degrees 10.6 becomes 10 on both axes. The larger part
        // is never below 10, so a bouncy spark cannot stand still.
        EXPECT_EQ(spark.dx, static_cast<int>(std::cos(angle) * 15));
        EXPECT_EQ(spark.dy, static_cast<int>(std::sin(angle) * 15));
        EXPECT_LE(std::abs(spark.dx), 15);
        EXPECT_LE(std::abs(spark.dy), 15);
        EXPECT_TRUE(spark.dx != 0 || spark.dy != 0);
        EXPECT_EQ(drawRand(), next);
        EXPECT_EQ(spark.life, 100);
    }
    // Nothing was animated, so all the sparks are still listed.
    EXPECT_EQ(particles.size(), 50u);
}

TEST_F(ParticlesTest, SparkMovesFallsFadesAndFlickers) {
    spawnParticle(100, 100, 0);
    Particle* spark = particles.back();
    spark->dx = 3;
    spark->dy = -4;
    // Width × height as life counts down from 99.
    const int sizes[4][2] = {{4, 2}, {3, 1}, {2, 4}, {1, 3}};
    int x = 100;
    int y = 100;
    int dy = -4;
    int red = 255;
    for (const auto& size : sizes) {
        SDL_FillRect(window.get(), nullptr, 0);
        spark->animate(window.get());
        x += 3;
        // Gravity is added before the move: dy goes from -4 to -3, and y from 100 to 97.
        dy += 1;
        y += dy;
        // Whole-number fading gives 239, 224, 210, 196. The spark is painted after fading, so 255
        // itself is never seen.
        red = red * 15 / 16;
        EXPECT_EQ(spark->x, x);
        EXPECT_EQ(spark->y, y);
        EXPECT_EQ(spark->dy, dy);
        EXPECT_EQ(litPixels(window.get()), size[0] * size[1]);
        EXPECT_EQ(colorAt(window.get(), x, y), (Rgb{red, 0, 0}));
        EXPECT_EQ(colorAt(window.get(), x + size[0] - 1, y + size[1] - 1), (Rgb{red, 0, 0}));
    }
}

TEST_F(ParticlesTest, SparkOnTheSurfaceIsDrawnAHundredTimesThenDeletesItself) {
    spawnParticle(320, 320, 0);
    Particle* spark = particles.back();
    spark->dx = 0;
    const Uint32 white = SDL_MapRGB(window->format, 255, 255, 255);
    int red = 255;
    for (int frame = 1; frame <= 100; ++frame) {
        spark->dy = -1;  // gravity brings it to rest for the frame
        // White, because a faded spark paints black and would not show on a black surface.
        SDL_FillRect(window.get(), nullptr, white);
        spark->animate(window.get());
        ASSERT_TRUE(alive(spark));
        // Rounding down takes at least 1 off any red above 0, so the fade does reach 0.
        red = red * 15 / 16;
        // Faded out after 53 frames, it goes on being drawn black.
        EXPECT_EQ(colorAt(window.get(), 320, 320), (Rgb{red, 0, 0})) << "frame " << frame;
        EXPECT_EQ(red == 0, frame >= 53) << "frame " << frame;
    }
    // The 101st call deletes the spark without painting, so the white stays. From here on the
    // pointer must not be dereferenced.
    SDL_FillRect(window.get(), nullptr, white);
    spark->animate(window.get());
    EXPECT_TRUE(particles.empty());
    EXPECT_EQ(colorAt(window.get(), 320, 320), (Rgb{255, 255, 255}));
}

TEST_F(ParticlesTest, EdgeOfTheSurfaceDecidesOnThePreviousPosition) {
    struct Case {
        int x;
        int y;
        bool survives;
    };
    // Both limits are inclusive: 640 survives although the last column and row are 639.
    const Case cases[] = {{640, 640, true}, {641, 0, false}, {0, 641, false},
                          {-1, 5, false},   {5, -1, false},  {0, 0, true}};
    for (const Case& c : cases) {
        spawnParticle(c.x, c.y, 2);
        Particle* spark = particles.back();
        spark->dx = 0;
        // Gravity turns -1 into 0, so the spark stays put and its starting position alone decides.
        spark->dy = -1;
        spark->animate(window.get());
        EXPECT_EQ(alive(spark), c.survives) << "at (" << c.x << ", " << c.y << ")";
        drainParticles();
    }
}

TEST_F(ParticlesTest, SparkThatLeavesIsClippedThenDeletedAtItsNextFrame) {
    spawnParticle(638, 10, 0);
    Particle* spark = particles.back();
    spark->dx = 1;
    spark->dy = -1;
    spark->animate(window.get());
    EXPECT_EQ(litPixels(window.get()), 1 * 2);  // 4 × 2 cut to the last column
    spark->dx = 10;
    // Moves from 639 to 649. The check sees 639, so the spark lives through this frame and goes in
    // the next.
    spark->animate(window.get());
    EXPECT_TRUE(alive(spark));
    SDL_FillRect(window.get(), nullptr, 0);
    spark->animate(window.get());
    EXPECT_TRUE(particles.empty());
    EXPECT_EQ(litPixels(window.get()), 0);
}

TEST_F(ParticlesTest, BouncySparkTurnsAtTheFieldPanelEdges) {
    struct Case {
        int x, y, dx, dy;
        int newDx, newDy;
        bool survivesNext;
    };
    // Bouncy sparks feel no gravity. The turn reverses the speed after the move but leaves the
    // position: 318 + 5 = 323 stays, with dx now -5. From 3 the spark lands on -2, and the next
    // call deletes it before the new speed can bring it back.
    const Case cases[] = {
        {318, 100, 5, 0, -5, 0, true},   // past the right edge of the field panel
        {100, 638, 0, 2, 0, -2, true},   // exactly onto the bottom of the window
        {5, 100, -5, 1, 5, 1, true},     // exactly onto the left edge
        {3, 100, -5, 1, 5, 1, false},    // beyond it: gone before it can come back
        {100, 636, 0, 5, 0, -5, false},  // below the window
    };
    for (const Case& c : cases) {
        spawnBouncyParticle(c.x, c.y, 4);
        Particle* spark = particles.back();
        spark->dx = c.dx;
        spark->dy = c.dy;
        SDL_FillRect(window.get(), nullptr, 0);
        spark->animate(window.get());
        SCOPED_TRACE(testing::Message() << "from (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(spark->x, c.x + c.dx);
        EXPECT_EQ(spark->y, c.y + c.dy);
        EXPECT_EQ(spark->dx, c.newDx);
        EXPECT_EQ(spark->dy, c.newDy);
        // No case goes above the top, so y needs no lower check. At y 640 nothing is painted, yet
        // the spark survives.
        const bool inside = spark->x < 640 && spark->y < 640 && spark->x >= 0;
        EXPECT_EQ(litPixels(window.get()), inside ? 1 : 0);
        if (inside) {
            // One fading step: 255 × 15 / 16 = 239.
            EXPECT_EQ(colorAt(window.get(), spark->x, spark->y), (Rgb{0, 239, 239}));
        }
        spark->animate(window.get());
        EXPECT_EQ(alive(spark), c.survivesNext);
        drainParticles();
    }
}

}  // namespace

namespace {

// Under the leak checker a spark still in flight at exit would be reported,
// and the exit status would say so.
TEST(ParticlesAtExit, SparksStillInFlightAreReleasedWithTheList) {
    // The block runs in a child process, so its sparks never enter this process's list. std::exit
    // runs the destructors of static objects, which is where the list gets to release them.
    EXPECT_EXIT(
        {
            spawnParticle(100, 100, 0);
            spawnBouncyParticle(100, 100, 1);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
