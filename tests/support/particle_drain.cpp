// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/particle_drain.h"

#include <list>

#include "render/particles.h"
#include "support/surface.h"

// Empties the shared particle list by animating its particles pass after pass, relying on each
// one's life running out.
void drainParticles() {
    SurfacePtr window = makeSurface(640, 640);
    while (!particles.empty()) {
        // The pass walks a copy because a particle that dies while animated leaves the shared
        // list, which would upset a loop over it.
        const std::list<Particle*> pass = particles;
        for (Particle* particle : pass) {
            particle->animate(window.get());
        }
    }
}
