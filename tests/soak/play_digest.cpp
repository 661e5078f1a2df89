// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/play_digest.h"

#include "render/particles.h"

// Folds what each frame left behind into one running hash, eight bytes per value and the lowest
// first, so the result depends on the order of values and frames.
void PlayDigest::add(int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        hash ^= static_cast<uint64_t>(value >> (8 * byte)) & 0xff;
        hash *= 0x100000001b3ull;
    }
}

void PlayDigest::addFrame(const Field& field, int32_t banked) {
    for (const auto& column : field.grid) {
        for (const Block* block : column) {
            // An empty cell adds −1, so every block is hashed at its own position.
            add(block == nullptr ? -1 : block->color());
        }
    }
    for (const Quad* piece : {field.currentQuad.get(), field.nextQuad.get()}) {
        for (int index = 0; piece != nullptr && index < 4; ++index) {
            const Block& block = piece->block(index);
            // Column 3, row 12 and colour 2 make 3122.
            add(block.col() * 1000 + block.row() * 10 + block.color());
        }
    }
    add(banked);
    add(field.chainCount);
    add(static_cast<int64_t>(particles.size()));
}
