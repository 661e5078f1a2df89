// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window drawn the plain way the rules say, one SDL fill at a time, to
// hold the game's own drawing against: every ring of the glow frame, every
// nested square of every block, the guides, the score columns, the sparks and
// the panel blits, each exactly as written and in the same order.

#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "field/field.h"
#include "render/glow_color.h"
#include "render/particles.h"
#include "render/surface_ptr.h"

// A spark's state, copied so that the reference can move it on by the rules
// while the game moves the real one.
struct SparkState {
    bool bouncy;
    int32_t x;
    int32_t y;
    int32_t dx;
    int32_t dy;
    ParticleColor color;
    int32_t life;
};

bool operator==(const SparkState& a, const SparkState& b);

std::vector<SparkState> sparkStates(const std::list<Particle*>& sparks);

void referenceDrawBlock(SDL_Surface* surface, const Block& block);
void referenceDrawGlowFrame(SDL_Surface* surface, SDL_Rect rect, const GlowColor& color);
// One spark's frame; false once it has gone, and then it drew nothing.
bool referenceAnimate(SDL_Surface* surface, SparkState& spark);

// The three panels of its own, 32-bit like the game's, and the composition.
class ReferenceScreen {
  public:
    ReferenceScreen();

    // One frame onto window from the well, the score shown, the glow colours
    // (the border's, then the chain bar's when a chain runs) and the sparks,
    // which are moved on and lose those that went, as the particle pass does.
    void compose(SDL_Surface* window, const Field& field, uint32_t shownScore,
                 const std::vector<GlowColor>& glowColors, std::vector<SparkState>& sparks);

    SurfacePtr field;
    SurfacePtr preview;
    SurfacePtr score;
};
