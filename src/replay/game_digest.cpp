// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/game_digest.h"

#include "field/field.h"
#include "field/row_sweep.h"
#include "render/particles.h"
#include "score/score.h"

namespace {

// Feeds the game's state into a running hash in one fixed order, so that a recorded game and its
// replay get the same check from the same state. addGameState hands one hash through the helpers
// for the well, the two pieces and the rules, then adds the score and the particle count itself.
// The order and width of each value shape the result, so changing either makes existing recordings
// fail their checks.
constexpr uint32_t emptyCell = 0xff;

void addBlock(Fnv1a& hash, const Block& block) {
    hash.add32(static_cast<uint32_t>(block.col()));
    hash.add32(static_cast<uint32_t>(block.row()));
    hash.add(block.color());
    hash.add(block.highlighted ? 1 : 0);
}

void addPiece(Fnv1a& hash, const Quad* piece) {
    // A null piece adds just this 0; the loop's own null test then skips the blocks.
    hash.add(piece != nullptr ? 1 : 0);
    for (int index = 0; piece != nullptr && index < 4; ++index) {
        addBlock(hash, piece->block(index));
    }
}

void addWell(Fnv1a& hash, const Field& field) {
    for (const auto& column : field.grid) {
        for (const Block* block : column) {
            hash.add32(block == nullptr ? emptyCell : block->color());
        }
    }
    // The counts go in ahead of the contents, so that the same blocks divided differently among
    // regions hash differently.
    hash.add32(static_cast<uint32_t>(field.fallingRegions.size()));
    for (const Region& region : field.fallingRegions) {
        hash.add32(region.size());
        for (const Block* block : region.blocks()) {
            addBlock(hash, *block);
        }
    }
}

void addRules(Fnv1a& hash, const Field& field) {
    hash.add32(field.frameCount);
    hash.add32(field.speed);
    // Each flag gets a bit of its own: softDrop and sweeping together give 2 + 16 = 18.
    hash.add(static_cast<uint8_t>(field.paused | field.softDrop << 1 | field.hardDrop << 2 |
                                  field.needNewQuad << 3 | field.sweeping << 4 |
                                  field.chaining << 5 | field.splitPending << 6));
    hash.add32(static_cast<uint32_t>(field.chainCount));
    hash.add32(field.repeatDelay);
    hash.add32(static_cast<uint32_t>(sweepColumn));
    for (const bool marked : markedRows) {
        hash.add(marked ? 1 : 0);
    }
}

}  // namespace

void addGameState(Fnv1a& hash) {
    const Field& field = *getField(false);
    addWell(hash, field);
    addPiece(hash, field.currentQuad.get());
    addPiece(hash, field.nextQuad.get());
    addRules(hash, field);
    const Score& score = *getScore(false);
    hash.add32(static_cast<uint32_t>(score.total()));
    hash.add32(static_cast<uint32_t>(score.pendingPoints()));
    hash.add32(static_cast<uint32_t>(score.currentMultiplier()));
    hash.add32(static_cast<uint32_t>(getParticles().size()));
}
