// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/byte_halves.h"

// Splits the full colour table into two byte tables and tests their sums against it up to the
// first mismatch, which convert relies on.
ByteHalves::ByteHalves(const Uint32* colors) {
    for (std::size_t byte = 0; byte < lowByte.size(); ++byte) {
        lowByte[byte] = colors[byte];
        // Taking colors[0] off keeps it from counting twice in the sum; unsigned wraparound
        // cancels out there.
        highByte[byte] = colors[byte << 8] - colors[0];
    }
    for (std::size_t value = 0; value < 65536 && adds; ++value) {
        adds = lowByte[value & 0xFF] + highByte[value >> 8] == colors[value];
    }
}

void ByteHalves::convert(const Uint16* from, int count, Uint32* to) const {
    for (int x = 0; x < count; ++x) {
        to[x] = lowByte[from[x] & 0xFFu] + highByte[from[x] >> 8];
    }
}
