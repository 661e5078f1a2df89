// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_drawing.h"

#include <string>

#include "pieces/block_colors.h"

namespace {

// Draws a whole game window from simple fills and blits. ReferenceScreen::compose paints the glow
// straight onto the window, draws the well, the next piece and the score on its own panels, blits
// those over the glow and moves the sparks on last, so they lie on top. Blocks in all three panels
// go through referenceDrawBlock. fill takes its rectangle by value because SDL_FillRect may clip
// the one it is given, which would upset callers that go on shrinking theirs.
void fill(SDL_Surface* surface, SDL_Rect rect, Uint32 pixel) {
    SDL_FillRect(surface, &rect, pixel);
}

Uint32 mapped(SDL_Surface* surface, const SDL_Color& color) {
    return SDL_MapRGB(surface->format, color.r, color.g, color.b);
}

void drawQuad(SDL_Surface* surface, const Quad& quad, bool inField) {
    if (inField) {
        for (int index = 0; index < 4; ++index) {
            const Block& block = quad.block(index);
            // A guide runs from the block's top and is clipped at the panel's edge. The mask keeps
            // one bit of each byte, so a channel becomes 0 or 8. All four guides come before the
            // blocks, so none covers its own piece.
            fill(surface, {block.rect.x, block.rect.y, 32, 640},
                 mapped(surface, blockColors[block.colorIndex]) & 0x08080808);
        }
    }
    for (int index = 0; index < 4; ++index) {
        referenceDrawBlock(surface, quad.block(index));
    }
}

void drawField(SDL_Surface* surface, const Field& field) {
    if (field.currentQuad) {
        drawQuad(surface, *field.currentQuad, true);
    }
    // Settled blocks are drawn after the current piece, so they cover its guides.
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (field.grid[column][row] != nullptr) {
                referenceDrawBlock(surface, *field.grid[column][row]);
            }
        }
    }
    if (field.chaining) {
        for (const Region& region : field.fallingRegions) {
            for (const Block* block : region.blocks()) {
                referenceDrawBlock(surface, *block);
            }
        }
    }
}

void drawScore(SDL_Surface* surface, uint32_t value) {
    const std::string digits = std::to_string(value);
    for (int position = 0; position < static_cast<int>(digits.size()); ++position) {
        // A digit d makes d + 1 blocks: for 42, position 0 gets rows 5 to 9 and position 1 rows 7
        // to 9. Digits count from the left without padding, and those after the sixth draw
        // nothing.
        for (int k = digits[position] - '0'; k >= 0; --k) {
            if (position < 6) {
                const Block block(position, 9 - k, static_cast<uint8_t>(position));
                referenceDrawBlock(surface, block);
            }
        }
    }
}

void blit(SDL_Surface* panel, SDL_Surface* window, Sint16 x, Sint16 y) {
    SDL_Rect at = {x, y, 0, 0};
    SDL_BlitSurface(panel, nullptr, window, &at);
}

// The product is worked out in int, so it cannot wrap: 255 gives 239, and 1 gives 0.
uint8_t faded(uint8_t value) {
    return static_cast<uint8_t>(value * 15 / 16);
}

// Zero masks let SDL choose its default layout for 32 bits.
SDL_Surface* makePanel(int width, int height) {
    return SDL_CreateRGBSurface(0, width, height, 32, 0, 0, 0, 0);
}

}  // namespace

bool operator==(const SparkState& a, const SparkState& b) {
    return a.bouncy == b.bouncy && a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy &&
           a.color.red == b.color.red && a.color.green == b.color.green &&
           a.color.blue == b.color.blue && a.life == b.life;
}

std::vector<SparkState> sparkStates(const std::list<Particle*>& sparks) {
    std::vector<SparkState> states;
    for (const Particle* spark : sparks) {
        // The type of a spark shows just in its class, so it is copied into a flag that
        // referenceAnimate can branch on.
        const bool bouncy = dynamic_cast<const BouncyParticle*>(spark) != nullptr;
        states.push_back(
            {bouncy, spark->x, spark->y, spark->dx, spark->dy, spark->color, spark->life});
    }
    return states;
}

void referenceDrawBlock(SDL_Surface* surface, const Block& block) {
    const SDL_Color& color = blockColors[block.colorIndex];
    if (block.highlighted) {
        // The nested squares start one pixel in, so this fill stays visible as a one-pixel border.
        fill(surface, block.rect, mapped(surface, color));
    }
    SDL_Rect copy = block.rect;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    // Spreads 255 over the w / 2 squares: a width of 32 gives steps of 15. The width must not be
    // zero.
    const int step = 510 / copy.w;
    // Width and height are unsigned, so they must be even to come down to exactly 0 and end the
    // loop.
    while (copy.w > 0 && copy.h > 0) {
        copy.x = static_cast<Sint16>(copy.x + 1);
        copy.y = static_cast<Sint16>(copy.y + 1);
        copy.w = static_cast<Uint16>(copy.w - 2);
        copy.h = static_cast<Uint16>(copy.h - 2);
        // A channel stops at the first step that reaches its target, so with steps of 15 a target
        // of 100 ends at 105.
        if (red < color.r) {
            red = static_cast<uint8_t>(red + step);
        }
        if (green < color.g) {
            green = static_cast<uint8_t>(green + step);
        }
        if (blue < color.b) {
            blue = static_cast<uint8_t>(blue + step);
        }
        fill(surface, copy, SDL_MapRGB(surface->format, red, green, blue));
    }
}

void referenceDrawGlowFrame(SDL_Surface* surface, SDL_Rect rect, const GlowColor& color) {
    // Ring 0 has the full colour and ring 20 is black; a channel of 200 is down to 150 at ring 5.
    for (int i = 0; i <= 20; ++i) {
        fill(surface, rect,
             SDL_MapRGB(surface->format, static_cast<uint8_t>(color[0] - color[0] * i / 20),
                        static_cast<uint8_t>(color[1] - color[1] * i / 20),
                        static_cast<uint8_t>(color[2] - color[2] * i / 20)));
        // Each side shrinks on its own and stops before going below zero: the chain bar, 4 wide,
        // is 0 wide after two rings while its height goes on shrinking.
        if (rect.w > 1) {
            rect.x = static_cast<Sint16>(rect.x + 1);
            rect.w = static_cast<Uint16>(rect.w - 2);
        }
        if (rect.h > 1) {
            rect.y = static_cast<Sint16>(rect.y + 1);
            rect.h = static_cast<Uint16>(rect.h - 2);
        }
    }
    fill(surface, rect, 0);
}

bool referenceAnimate(SDL_Surface* surface, SparkState& spark) {
    spark.life -= 1;
    // The place is checked before the move, so a spark that leaves the surface now is still
    // counted as alive and goes on the next frame.
    if (spark.life < 0 || spark.x < 0 || spark.y < 0 || spark.x > surface->w ||
        spark.y > surface->h) {
        return false;
    }
    SDL_Rect rect;
    Uint32 pixel = 0;
    if (spark.bouncy) {
        spark.x += spark.dx;
        spark.y += spark.dy;
        // The bounce turns the speed but leaves the place past the edge: at x 318 with dx 5 it
        // lands on 323, and the next move brings it back to 318.
        if (spark.y >= 640 || spark.y <= 0) {
            spark.dy = -spark.dy;
        }
        if (spark.x >= 320 || spark.x <= 0) {
            spark.dx = -spark.dx;
        }
        rect = {static_cast<Sint16>(spark.x), static_cast<Sint16>(spark.y), 1, 1};
    } else {
        spark.x += spark.dx;
        // Gravity is added before the move, so a dy of -3 lifts the spark by 2.
        spark.dy += 1;
        spark.y += spark.dy;
        // The size flickers with the life left: a life of 6 gives 3 wide and 1 high.
        rect = {static_cast<Sint16>(spark.x), static_cast<Sint16>(spark.y),
                static_cast<Uint16>(spark.life % 4 + 1),
                static_cast<Uint16>((spark.life + 2) % 4 + 1)};
    }
    spark.color = {faded(spark.color.red), faded(spark.color.green), faded(spark.color.blue)};
    if (spark.bouncy) {
        pixel = SDL_MapRGBA(surface->format, spark.color.red, spark.color.green, spark.color.blue,
                            static_cast<Uint8>(2 * spark.life));
    } else {
        pixel = SDL_MapRGB(surface->format, spark.color.red, spark.color.green, spark.color.blue);
    }
    fill(surface, rect, pixel);
    return true;
}

ReferenceScreen::ReferenceScreen()
    : field(makePanel(320, 640)), preview(makePanel(96, 128)), score(makePanel(192, 288)) {}

void ReferenceScreen::compose(SDL_Surface* window, const Field& well, uint32_t shownScore,
                              const std::vector<GlowColor>& glowColors,
                              std::vector<SparkState>& sparks) {
    SDL_FillRect(field.get(), nullptr, 0);
    SDL_FillRect(preview.get(), nullptr, 0);
    SDL_FillRect(score.get(), nullptr, 0);
    // glowColors needs one entry, and a second while a chain runs; at throws if it is missing.
    referenceDrawGlowFrame(window, {320, 0, 320, 640}, glowColors.at(0));
    if (well.inChain()) {
        // The bar starts at 352 + 192 = 544, right where the score panel ends, so the later blit
        // leaves it uncovered.
        referenceDrawGlowFrame(window, {544, 180, 4, 288}, glowColors.at(1));
    }
    drawField(field.get(), well);
    SDL_FillRect(preview.get(), nullptr, 0);
    drawQuad(preview.get(), *well.nextQuad, false);
    drawScore(score.get(), shownScore);
    blit(field.get(), window, 0, 0);
    blit(preview.get(), window, 340, 20);
    blit(score.get(), window, 352, 180);
    std::vector<SparkState> survivors;
    for (SparkState& spark : sparks) {
        if (referenceAnimate(window, spark)) {
            survivors.push_back(spark);
        }
    }
    // Replacing the list keeps the survivors in order, ready to be passed in for the next frame.
    sparks = survivors;
}
