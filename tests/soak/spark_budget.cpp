// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/spark_budget.h"

#include "render/particles.h"

namespace {

// Keeps a running bound on the live sparks: what a frame could throw joins a queue and its sum,
// frames whose sparks must be gone leave both, and the fault check compares the sum with the
// particle list.
constexpr int64_t sparksPerShatter = 29;
constexpr int64_t sparksPerHardDrop = 4 * 30;
constexpr int drawsInALife = 100;  // the 101st animation deletes the spark
constexpr int32_t fullLife = 100;

}  // namespace

void SparkBudget::frameDone(int shatters, bool hardDropPossible, bool drawn) {
    const int64_t sparks = sparksPerShatter * shatters + (hardDropPossible ? sparksPerHardDrop : 0);
    window.push_back({sparks, drawn});
    sum += sparks;
    drawnFrames += drawn ? 1 : 0;
    // Undrawn frames do not count towards the 100, because their sparks were not animated in them.
    // When a 101st drawn frame arrives, the loop pops from the front up to and including the
    // oldest drawn one; an undrawn frame right behind that one stays, since its sparks have had
    // only 100 animations.
    while (drawnFrames > drawsInALife) {
        sum -= window.front().sparks;
        drawnFrames -= window.front().drawn ? 1 : 0;
        window.pop_front();
    }
}

std::string SparkBudget::fault() const {
    const auto alive = static_cast<int64_t>(particles.size());
    if (alive > sum) {
        return std::to_string(alive) + " sparks are alive, but the last " +
               std::to_string(drawnFrames) + " drawn frames could throw only " +
               std::to_string(sum);
    }
    for (const Particle* spark : particles) {
        if (spark->life < 0 || spark->life > fullLife) {
            return "a spark at (" + std::to_string(spark->x) + ", " + std::to_string(spark->y) +
                   ") has " + std::to_string(spark->life) + " frames of life left";
        }
    }
    return "";
}
