// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/color_cycler.h"

#include "platform/random_draws.h"

namespace {

constexpr int channelStep = 5;
// Two channels full and one empty: a mixture such as magenta.
constexpr int mixtureSum = 510;
// One channel full: a primary.
constexpr int primarySum = 255;

// Draws channels until one does not hold `value`. A fading channel has to
// move, so from a mixture only a full channel may fade out and from a primary
// only an empty one may fade in.
int32_t drawChannelNotAt(const GlowColor& rgb, uint8_t value) {
    int32_t channel = 0;
    do {
        channel = drawRand() % 3;
    } while (rgb[channel] == value);
    return channel;
}

}  // namespace

ColorCycler::ColorCycler(uint32_t rate, Clock clock)
    : rate(rate), lastStep(clock()), clock(clock) {}

GlowColor ColorCycler::color() {
    if (clock() - lastStep > 1000 / rate) {
        lastStep = clock();
        advance();
    }
    return rgb;
}

// Between the corners of the cube the sum lies strictly between the two, and
// the same channel keeps moving the same way.
void ColorCycler::advance() {
    const int sum = rgb[0] + rgb[1] + rgb[2];
    if (sum == mixtureSum) {
        step = -channelStep;
        channel = drawChannelNotAt(rgb, 0);
    } else if (sum == primarySum) {
        step = channelStep;
        channel = drawChannelNotAt(rgb, 255);
    }
    rgb[channel] = static_cast<uint8_t>(rgb[channel] + step);
}
