// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/axis_cover.h"

#include <numeric>

#include "render/frame_scaler.h"

// Lengths are counted in 1/side of a frame pixel: screen pixel j spans
// j × frameSide up to (j + 1) × frameSide, frame pixel i spans i × side up
// to (i + 1) × side. Both ends are multiples of their common divisor, so
// each share is a whole number of whole()ths.
AxisCover::AxisCover(int side)
    : firstOf(static_cast<std::size_t>(side)),
      shares(static_cast<std::size_t>(side)),
      counts(static_cast<std::size_t>(side)),
      lastShares(static_cast<std::size_t>(side)),
      wholeShare(frameSide / std::gcd(side, frameSide)),
      innerShare(side / std::gcd(side, frameSide)) {
    const int unit = frameSide / wholeShare;
    for (int screen = 0; screen < side; ++screen) {
        const int start = screen * frameSide;
        const int end = start + frameSide;
        const int first = start / side;
        const int last = (end - 1) / side;
        const auto at = static_cast<std::size_t>(screen);
        firstOf[at] = first;
        counts[at] = last - first + 1;
        shares[at] = last == first ? wholeShare : ((first + 1) * side - start) / unit;
        lastShares[at] = last == first ? wholeShare : (end - last * side) / unit;
    }
}

int AxisCover::shareOf(int screen, int nth) const {
    if (nth == 0) {
        return share(screen);
    }
    return nth == count(screen) - 1 ? lastShares[static_cast<std::size_t>(screen)] : innerShare;
}

int AxisCover::screenBegin(int frameBegin) const {
    return frameBegin * side() / frameSide;
}

int AxisCover::screenEnd(int frameEnd) const {
    return (frameEnd * side() + frameSide - 1) / frameSide;
}
