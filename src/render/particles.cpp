// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/particles.h"

#include <cmath>
#include <iterator>

#include "platform/random_draws.h"
#include "render/fill_rect.h"

// Sparks are heap objects held in one global list, moved and drawn once a frame until they delete
// themselves. A spawn function creates a spark and enlists it. From then on animate calls the
// virtual fly, which first ages the spark and may delete it; only a survivor moves, fades and is
// painted. Deletion also unlinks the list entry, so a loop over the live list must not rely on the
// current iterator after a spark's turn.
const ParticleColor particleColors[6] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
};

std::list<Particle*> particles;

namespace {

// Sparks still in flight when the game exits go with the list. Made after the
// list, so it is destroyed before it; each delete takes its own entry out.
struct ReleaseParticlesAtExit {
    ~ReleaseParticlesAtExit() {
        while (!particles.empty()) {
            delete particles.front();
        }
    }
} releaseParticlesAtExit;

constexpr int32_t particleLife = 100;
constexpr int bouncySpeed = 15;
// The field panel, where bouncy sparks turn back.
constexpr int32_t bounceWidth = 320;
constexpr int32_t bounceHeight = 640;

uint8_t fadeChannel(uint8_t value) {
    // The product is computed as int, so it cannot overflow the byte; rounding down takes 255 to
    // 239, then 224, and lets a channel reach 0.
    return static_cast<uint8_t>(value * 15 / 16);
}

}  // namespace

// The colour index is not checked here: it must be 0 to 5.
Particle::Particle(int32_t x, int32_t y, uint8_t color)
    : x(x), y(y), dx(0), dy(0), color(particleColors[color]), life(particleLife) {
    dx = drawRand() % 30 - 15;
    dy = drawRand() % 20 - 15;
}

Particle::~Particle() {
    if (listed) {
        particles.erase(entry);
    } else {
        particles.remove(this);
    }
}

void Particle::enlist() {
    particles.push_back(this);
    entry = std::prev(particles.end());
    listed = true;
}

bool Particle::age(int width, int height) {
    --life;
    // The position tested is the one the previous flight left. With life starting at 100, the
    // hundredth call leaves 0 and still passes; the next one deletes.
    if (life < 0 || x < 0 || y < 0 || x > width || y > height) {
        delete this;
        return false;
    }
    return true;
}

void Particle::fade() {
    color.red = fadeChannel(color.red);
    color.green = fadeChannel(color.green);
    color.blue = fadeChannel(color.blue);
}

void Particle::animate(SDL_Surface* surface) {
    if (fly(surface->w, surface->h)) {
        paint(surface);
    }
}

bool Particle::fly(int width, int height) {
    if (!age(width, height)) {
        return false;
    }
    x += dx;
    // Gravity acts before the move: a dy of -15 lifts the spark 14 pixels.
    dy += 1;
    y += dy;
    fade();
    return true;
}

void Particle::paint(SDL_Surface* surface) const {
    // The size cycles 4×2, 3×1, 2×4, 1×3 as life counts down: the flicker.
    const SDL_Rect spark = {static_cast<Sint16>(x), static_cast<Sint16>(y),
                            static_cast<Uint16>(life % 4 + 1),
                            static_cast<Uint16>((life + 2) % 4 + 1)};
    fillRect(surface, &spark, SDL_MapRGB(surface->format, color.red, color.green, color.blue));
}

BouncyParticle::BouncyParticle(int32_t x, int32_t y, uint8_t color) : Particle(x, y, color) {
    // The base constructor's two draws are still consumed, though its velocity is overwritten
    // here.
    const double angle = drawRand() / 32767.0 * 2 * M_PI;
    dx = static_cast<int32_t>(std::cos(angle) * bouncySpeed);
    dy = static_cast<int32_t>(std::sin(angle) * bouncySpeed);
}

bool BouncyParticle::fly(int width, int height) {
    if (!age(width, height)) {
        return false;
    }
    x += dx;
    y += dy;
    // Turning comes after the move, without clamping: from x 318 with dx 5 a spark reaches 323,
    // then returns to 318.
    if (y >= bounceHeight || y <= 0) {
        dy = -dy;
    }
    if (x >= bounceWidth || x <= 0) {
        dx = -dx;
    }
    fade();
    return true;
}

void BouncyParticle::paint(SDL_Surface* surface) const {
    const SDL_Rect spark = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    // Alpha falls with life, from 198 at the first painting to 0, so it fits a byte.
    fillRect(surface, &spark,
             SDL_MapRGBA(surface->format, color.red, color.green, color.blue,
                         static_cast<Uint8>(2 * life)));
}

const std::list<Particle*>& getParticles() {
    return particles;
}

void spawnParticle(int32_t x, int32_t y, uint8_t color) {
    (new Particle(x, y, color))->enlist();
}

void spawnBouncyParticle(int32_t x, int32_t y, uint8_t color) {
    (new BouncyParticle(x, y, color))->enlist();
}
