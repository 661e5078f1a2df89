// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/screen_picture.h"

PixelLayout::PixelLayout(const ChannelMasks& masks)
    : channelMasks(masks),
      red(channel(masks.red)),
      green(channel(masks.green)),
      blue(channel(masks.blue)) {}

PixelLayout::Channel PixelLayout::channel(uint32_t mask) {
    Channel found{mask, 0, 0};
    while (mask != 0 && ((mask >> found.shift) & 1u) == 0) {
        ++found.shift;
    }
    while (found.shift + found.bits < 32 && ((mask >> (found.shift + found.bits)) & 1u) != 0) {
        ++found.bits;
    }
    return found;
}

// A channel of fewer than 8 bits goes to the top of the byte, as the plain
// 16-bit window's bits are kept.
uint8_t PixelLayout::Channel::of(uint32_t value) const {
    const uint32_t level = (value & mask) >> shift;
    return static_cast<uint8_t>(bits >= 8 ? level >> (bits - 8) : level << (8 - bits));
}

Rgb PixelLayout::windowColorOf(uint32_t value) const {
    return windowColor(red.of(value), green.of(value), blue.of(value));
}
