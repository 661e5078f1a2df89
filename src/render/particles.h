// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>

struct ParticleColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// A spark's starting colour, by block colour index (0 to 5).
extern const ParticleColor particleColors[6];

// A spark thrown by a shattered block: random velocity, pulled down by gravity.
// Made only by spawnParticle; it deletes itself in animate when its life is
// over or it has left the surface. Game thread only.
class Particle {
  public:
    // Calls drawRand() twice: dx first, then dy.
    Particle(int32_t x, int32_t y, uint8_t color);
    // Takes the particle out of the particles list.
    virtual ~Particle();
    // Appends the particle to particles and keeps its place there, so that it
    // leaves the list in one step however long the list is. The spawn
    // functions call it; a particle put into the list otherwise is searched
    // for when it goes.
    void enlist();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // One frame seen: flies on the surface, then draws itself there unless it
    // has gone. Called at most once per frame by the particle pass, which walks
    // a copy of the list because this call may remove the particle from it.
    void animate(SDL_Surface* surface);
    // One frame's flight, all of animate but the drawing: age, move and fade
    // on a surface of width × height, or delete itself and return false, after
    // which the caller must not touch it again. The particle pass of a frame
    // no one sees calls it instead of animate.
    virtual bool fly(int width, int height);

    int32_t x;
    int32_t y;
    int32_t dx;  // pixels per frame
    int32_t dy;  // pixels per frame, downward positive
    ParticleColor color;
    int32_t life;  // frames left

  protected:
    // Counts one frame off the life. A particle that is spent, or whose last
    // position lies off a surface of width × height, deletes itself and false
    // is returned: the caller must not touch it again.
    bool age(int width, int height);
    // Every channel to 15/16 of itself, before each drawing.
    void fade();
    // Draws the spark as its flight left it.
    virtual void paint(SDL_Surface* surface) const;

  private:
    std::list<Particle*>::iterator entry;
    bool listed = false;
};

// A spark of a hard drop's burst: fixed speed in a random direction, no
// gravity, bouncing inside the field panel at the window's top-left corner.
class BouncyParticle : public Particle {
  public:
    // Calls drawRand() three times: the plain spark's two, then the angle.
    BouncyParticle(int32_t x, int32_t y, uint8_t color);
    ~BouncyParticle() override = default;

    bool fly(int width, int height) override;

  protected:
    void paint(SDL_Surface* surface) const override;
};

// Every live particle, oldest first. Lives for the whole run; new games do not
// empty it. A particle's destructor removes its own entry.
extern std::list<Particle*> particles;

// The live particles, for the screen composition's particle pass.
const std::list<Particle*>& getParticles();

// Make a spark at pixel (x, y) of the window in block colour `color` and
// append it to particles. Called by blocks as they shatter or burst.
void spawnParticle(int32_t x, int32_t y, uint8_t color);
void spawnBouncyParticle(int32_t x, int32_t y, uint8_t color);
