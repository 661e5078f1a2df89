// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// One side of the frame's frameSide pixels shown `side` screen pixels long.
// At side frameSide or more each screen pixel covers part of one frame
// pixel or straddles the edge between two; below it, a screen pixel covers
// several frame pixels, the first and the last of them perhaps in part.
// Shares are exact: in `whole`ths of a screen pixel, whole being frameSide
// over the greatest common divisor of the two lengths (16 for 1080 pixels,
// 2 for 960 and for 320). Game thread only.
class AxisCover {
  public:
    explicit AxisCover(int side);

    int side() const { return static_cast<int>(firstOf.size()); }
    int whole() const { return wholeShare; }
    // The first frame pixel the screen pixel covers.
    int first(int screen) const { return firstOf[static_cast<std::size_t>(screen)]; }
    const int* firsts() const { return firstOf.data(); }
    // The first frame pixel's share of the screen pixel; the next frame
    // pixel has the rest. whole() where it lies inside one frame pixel.
    int share(int screen) const { return shares[static_cast<std::size_t>(screen)]; }

    // How many frame pixels the screen pixel covers, in whole or in part:
    // 1 or 2 at side frameSide or more.
    int count(int screen) const { return counts[static_cast<std::size_t>(screen)]; }
    // The share of the screen pixel's frame pixel `nth`, from 0 (its first)
    // to count() − 1 (its last); below side frameSide, those between have
    // inner() each.
    int shareOf(int screen, int nth) const;
    int inner() const { return innerShare; }

    // The screen pixels that touch frame pixels from `begin` up to `end`:
    // from screenBegin(begin) up to screenEnd(end).
    int screenBegin(int frameBegin) const;
    int screenEnd(int frameEnd) const;

  private:
    std::vector<int> firstOf;
    std::vector<int> shares;
    std::vector<int> counts;
    std::vector<int> lastShares;
    int wholeShare;
    int innerShare;
};
