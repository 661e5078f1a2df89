// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/field_fixture.h"

#include "input/key_bindings.h"
#include "pieces/block.h"
#include "platform/random_draws.h"
#include "render/particles.h"
#include "score/score.h"
#include "support/block_holders.h"
#include "support/particle_drain.h"
#include "support/test_grid.h"

// Gives each test a new Field with known keys, score and random seed, and lets it drive the Field
// directly, without SDL's queue. The order matters: the key configuration is forgotten before the
// defaults load, and the live blocks are counted before the Field exists, so that the holder check
// can leave older blocks out. If sparks are left over, the fatal assertion ends the setup and the
// test body is skipped, but TearDown still drains them.
void FieldTest::SetUp() {
    ASSERT_TRUE(particles.empty());
    forgetKeyConfig();
    keyFor(actionLeft);  // loads the defaults, for tests to re-bind over
    getScore(true);
    seedRand(1);
    blocksBefore = liveBlocks();
    field = std::make_unique<Field>();
}

void FieldTest::TearDown() {
    field.reset();
    drainParticles();
}

void FieldTest::lay(const std::vector<std::string>& picture) {
    layPicture(field->grid, picture);
}

std::vector<std::string> FieldTest::well(int count) const {
    return pictureOf(field->grid, count);
}

void FieldTest::frame() {
    field->handleKeys(keys.data());
    field->step();
    field->resolve();
}

void FieldTest::frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        this->frame();
    }
}

// Leaves the held keys alone; a test that wants the key down in later frames calls hold as well.
void FieldTest::press(SDLKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    field->handleEvent(event);
}

void FieldTest::expectOneHolderPerBlock() const {
    EXPECT_EQ(ownershipFaults(*field), std::vector<std::string>{});
    // Compares only blocks made since SetUp took its count, so blocks that were already alive do
    // not count as leaks.
    EXPECT_EQ(liveBlocks() - blocksBefore, static_cast<int>(heldBlocks(*field).size()));
}
