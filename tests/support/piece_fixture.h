// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include "render/particles.h"
#include "support/particle_drain.h"
#include "support/sound_recorder.h"

// Records sounds instead of playing them and sweeps up the sparks a test
// leaves behind.
class PieceTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(particles.empty()); }
    void TearDown() override { drainParticles(); }

    SoundRecorder sounds;
};
