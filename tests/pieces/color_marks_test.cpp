// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colour patterns seen by the eyes they are for. Each of the six block tiles
// is drawn, passed through a simulation of how a kind of sight sees it, and
// reduced to its own pattern of light and dark: every pixel lighter or darker
// than the tile's mean luminance. Two tiles tell apart by shape, whatever
// their shades, where their patterns differ in a clear share of pixels.

#include "pieces/color_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "pieces/block.h"
#include "pieces/block_colors.h"
#include "pieces/grid.h"
#include "support/surface.h"

namespace {

// The share of a tile's pixels that must differ between the light-and-dark
// patterns of any two colours: 5 %, 51 of its 1024 pixels, a mark's worth.
constexpr double clearShare = 0.05;

using Matrix = std::array<std::array<double, 3>, 3>;

struct Sight {
    const char* name;
    Matrix simulation;  // on linear RGB
};

// Machado, Oliveira and Fernandes (2009), full severity; and plain
// luminance, as a screen without colour shows it.
const Sight sights[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
    {"greyscale", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
};

double linear(Uint8 channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The luminance of a pixel as the sight sees it.
double seenLuminance(const Rgb& color, const Matrix& simulation) {
    const double rgb[3] = {linear(static_cast<Uint8>(color.red)),
                           linear(static_cast<Uint8>(color.green)),
                           linear(static_cast<Uint8>(color.blue))};
    double seen[3];
    for (int row = 0; row < 3; ++row) {
        seen[row] = 0;
        for (int column = 0; column < 3; ++column) {
            seen[row] += simulation[row][column] * rgb[column];
        }
        seen[row] = std::fmin(1.0, std::fmax(0.0, seen[row]));
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

using Pattern = std::array<bool, cellSize * cellSize>;

Pattern lightAndDark(const SDL_Surface* tile, const Matrix& simulation) {
    std::array<double, cellSize * cellSize> luminance{};
    double sum = 0;
    for (int pixel = 0; pixel < cellSize * cellSize; ++pixel) {
        luminance[pixel] =
            seenLuminance(colorAt(tile, pixel % cellSize, pixel / cellSize), simulation);
        sum += luminance[pixel];
    }
    const double mean = sum / luminance.size();
    Pattern pattern{};
    for (std::size_t pixel = 0; pixel < pattern.size(); ++pixel) {
        pattern[pixel] = luminance[pixel] > mean;
    }
    return pattern;
}

double differingShare(const Pattern& a, const Pattern& b) {
    int differing = 0;
    for (std::size_t pixel = 0; pixel < a.size(); ++pixel) {
        differing += a[pixel] != b[pixel];
    }
    return static_cast<double>(differing) / a.size();
}

// The six tiles as the game draws them, each on a black cell of its own.
std::array<SurfacePtr, blockColorCount> drawTiles(bool marks) {
    setColorMarks(marks);
    std::array<SurfacePtr, blockColorCount> tiles;
    for (int color = 0; color < blockColorCount; ++color) {
        tiles[color] = makeSurface(cellSize, cellSize);
        Block(0, 0, static_cast<uint8_t>(color)).draw(tiles[color].get());
    }
    setColorMarks(false);
    return tiles;
}

// The pair of colours that look most alike to the sight, and their share.
struct Closest {
    double share = 1;
    std::string pair;
};

Closest closestPair(const std::array<SurfacePtr, blockColorCount>& tiles, const Matrix& sight) {
    std::array<Pattern, blockColorCount> patterns;
    for (int color = 0; color < blockColorCount; ++color) {
        patterns[color] = lightAndDark(tiles[color].get(), sight);
    }
    Closest closest;
    for (int a = 0; a < blockColorCount; ++a) {
        for (int b = a + 1; b < blockColorCount; ++b) {
            const double share = differingShare(patterns[a], patterns[b]);
            if (share < closest.share) {
                closest = {share, std::to_string(a) + " and " + std::to_string(b)};
            }
        }
    }
    return closest;
}

TEST(ColorMarks, EveryPairOfColoursDiffersInShapeToEveryKindOfSightOnlyWithPatterns) {
    const auto plain = drawTiles(false);
    const auto marked = drawTiles(true);
    for (const Sight& sight : sights) {
        const Closest withoutMarks = closestPair(plain, sight.simulation);
        const Closest withMarks = closestPair(marked, sight.simulation);
        EXPECT_LT(withoutMarks.share, clearShare)
            << sight.name << ": plain bevels are alike in shape, colours " << withoutMarks.pair;
        EXPECT_GE(withMarks.share, clearShare)
            << sight.name << ": colours " << withMarks.pair << " differ in only "
            << withMarks.share * 100 << " % of their pixels";
    }
}

// Where a marked tile differs from the plain one: the mark with its outline,
// whether it is drawn dark or light.
Pattern markFootprint(const SDL_Surface* plain, const SDL_Surface* marked) {
    Pattern footprint{};
    for (int pixel = 0; pixel < cellSize * cellSize; ++pixel) {
        const int x = pixel % cellSize;
        const int y = pixel / cellSize;
        footprint[pixel] = !(colorAt(plain, x, y) == colorAt(marked, x, y));
    }
    return footprint;
}

// The light-and-dark test above cannot see a shape given to two colours,
// dark on one and light on the other: their patterns differ wherever the mark
// lies. The marks' own footprints, which know no contrast, must be six shapes.
TEST(ColorMarks, TheSixMarksAreSixShapesWhateverTheirContrast) {
    const auto plain = drawTiles(false);
    const auto marked = drawTiles(true);
    std::array<Pattern, blockColorCount> footprints;
    for (int color = 0; color < blockColorCount; ++color) {
        footprints[color] = markFootprint(plain[color].get(), marked[color].get());
    }
    for (int a = 0; a < blockColorCount; ++a) {
        for (int b = a + 1; b < blockColorCount; ++b) {
            const double share = differingShare(footprints[a], footprints[b]);
            EXPECT_GE(share, clearShare) << "the marks of colours " << a << " and " << b
                                         << " differ in only " << share * 100 << " % of a tile";
        }
    }
}

// The marks live in the cached tiles of four-byte surfaces; on any other
// surface a block is drawn fill by fill. Both ways give the same picture,
// plain or lit for a sweep.
TEST(ColorMarks, TilesAndFillsDrawTheSameMarks) {
    constexpr SurfaceFormat packed = {"packed 8-8-8", 24, 0xFF0000, 0x00FF00, 0x0000FF};
    setColorMarks(true);
    for (int color = 0; color < blockColorCount; ++color) {
        for (const bool lit : {false, true}) {
            const SurfacePtr tiled = makeSurface(cellSize, cellSize);
            const SurfacePtr filled = makeSurface(packed, cellSize, cellSize);
            Block block(0, 0, static_cast<uint8_t>(color));
            if (lit) {
                block.highlight();
            }
            block.draw(tiled.get());
            block.draw(filled.get());
            for (int pixel = 0; pixel < cellSize * cellSize; ++pixel) {
                const int x = pixel % cellSize;
                const int y = pixel / cellSize;
                ASSERT_EQ(colorAt(tiled.get(), x, y), colorAt(filled.get(), x, y))
                    << "colour " << color << (lit ? " lit" : "") << " at " << x << ", " << y;
            }
        }
    }
    setColorMarks(false);
}

}  // namespace
