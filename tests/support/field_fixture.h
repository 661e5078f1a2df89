// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "field/field.h"
#include "support/score_recorder.h"
#include "support/sound_recorder.h"
#include "support/working_dir.h"

// A Field of the test's own with the default key bindings, sounds and score
// calls recorded, a fresh Score, and the sparks swept up afterwards.
class FieldTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Lays the picture's blocks into the Field's grid (last string = row 19).
    void lay(const std::vector<std::string>& picture);
    // The bottom `count` rows of the Field's grid as text.
    std::vector<std::string> well(int count) const;

    // One frame as the frame loop runs it, without events: held keys, step,
    // resolve.
    void frame();
    void frames(int count);
    // A key press event handed to the Field.
    void press(SDLKey key);
    void hold(SDLKey key) { keys[key] = 1; }
    // Every block of the test's Field has exactly one holder, and no block
    // made since the test began is held by nobody.
    void expectOneHolderPerBlock() const;
    void release(SDLKey key) { keys[key] = 0; }

    ScratchWorkingDir dir;
    SoundRecorder sounds;
    ScoreRecorder scores;
    std::unique_ptr<Field> field;
    std::array<Uint8, SDLK_LAST> keys{};

  private:
    int blocksBefore = 0;  // alive before the test's Field was made
};
