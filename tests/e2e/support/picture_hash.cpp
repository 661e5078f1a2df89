// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/picture_hash.h"

namespace {

constexpr uint64_t fnvOffset = 14695981039346656037u;
constexpr uint64_t fnvPrime = 1099511628211u;

// The byte goes in before the multiplication, as FNV-1a demands; the other order is FNV-1 and
// gives other hashes. The product wraps modulo 2^64, which unsigned arithmetic defines.
void add(uint64_t& hash, uint8_t byte) {
    hash ^= byte;
    hash *= fnvPrime;
}

}  // namespace

uint64_t pictureHash(const WindowImage& image) {
    uint64_t hash = fnvOffset;
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            const Rgb pixel = image.at(x, y);
            add(hash, pixel.red);
            add(hash, pixel.green);
            add(hash, pixel.blue);
        }
    }
    return hash;
}
