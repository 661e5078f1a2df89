// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Blocks, glow frames and sparks cut by the edges of surfaces and clip
// rectangles, drawn by the game and by the plain reference onto the same
// noise: every pixel must agree. The game itself never cuts a block sideways,
// so these cases come from here.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pieces/block.h"
#include "render/glow_frame.h"
#include "support/reference_drawing.h"
#include "support/surface.h"

namespace {

// The panels', the window's, one the game never meets, and one no fast path
// serves.
const SurfaceFormat formats[] = {
    {"8-8-8", 32, 0, 0, 0},
    windowFormat,
    {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
    {"24-bit", 24, 0xFF0000, 0x00FF00, 0x0000FF},
};

// The same noise on a surface for the game and on one for the reference,
// both clipped alike.
struct SurfacePair {
    SurfacePtr game;
    SurfacePtr wanted;
};

SurfacePair makePair(const SurfaceFormat& format, int width, int height, const SDL_Rect* clip) {
    SurfacePair pair = {makeSurface(format, width, height), makeSurface(format, width, height)};
    std::minstd_rand noise(width * 31 + height);
    auto* bytes = static_cast<Uint8*>(pair.game->pixels);
    for (int index = 0; index < height * pair.game->pitch; ++index) {
        bytes[index] = static_cast<Uint8>(noise());
    }
    std::memcpy(pair.wanted->pixels, pair.game->pixels, height * pair.game->pitch);
    SDL_SetClipRect(pair.game.get(), clip);
    SDL_SetClipRect(pair.wanted.get(), clip);
    return pair;
}

bool samePixels(const SurfacePair& pair) {
    return std::memcmp(pair.game->pixels, pair.wanted->pixels, pair.game->h * pair.game->pitch) ==
           0;
}

const SDL_Rect innerClip = {13, 7, 61, 70};

TEST(ReferenceShapes, BlocksCutByEdgesAndClipRectangles) {
    for (const SurfaceFormat& format : formats) {
        for (const SDL_Rect* clip : {static_cast<const SDL_Rect*>(nullptr), &innerClip}) {
            for (int highlighted = 0; highlighted < 2; ++highlighted) {
                SurfacePair pair = makePair(format, 85, 90, clip);
                for (int column = -1; column <= 3; ++column) {
                    for (int row = -1; row <= 3; ++row) {
                        Block block(column, row, static_cast<uint8_t>((column + row + 2) % 6));
                        block.highlighted = static_cast<uint8_t>(highlighted);
                        block.draw(pair.game.get());
                        referenceDrawBlock(pair.wanted.get(), block);
                    }
                }
                EXPECT_TRUE(samePixels(pair)) << format.name << (clip ? ", clipped" : "")
                                              << (highlighted ? ", highlighted" : "");
            }
        }
    }
}

TEST(ReferenceShapes, GlowFramesOfEveryShapeAndPlace) {
    const SDL_Rect rects[] = {
        {20, 10, 60, 70}, {-15, -8, 50, 40}, {60, 70, 50, 40}, {5, 5, 4, 60},  {5, 5, 60, 3},
        {30, 30, 1, 1},   {30, 30, 2, 9},    {30, 30, 0, 20},  {0, 0, 85, 90}, {50, 2, 41, 41},
    };
    for (const SurfaceFormat& format : formats) {
        for (const SDL_Rect* clip : {static_cast<const SDL_Rect*>(nullptr), &innerClip}) {
            for (const SDL_Rect& rect : rects) {
                SurfacePair pair = makePair(format, 85, 90, clip);
                SDL_Rect shrunk = rect;
                drawGlowFrame(pair.game.get(), shrunk, {200, 85, 255});
                referenceDrawGlowFrame(pair.wanted.get(), rect, {200, 85, 255});
                EXPECT_TRUE(samePixels(pair))
                    << format.name << (clip ? ", clipped" : "") << ", rect (" << rect.x << ", "
                    << rect.y << ", " << rect.w << ", " << rect.h << ")";
            }
        }
    }
}

}  // namespace
