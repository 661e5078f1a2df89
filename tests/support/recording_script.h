// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/outside.h"

// What the game asks the outside world, one question at a time, with the
// answer a live world gave: a game's whole conversation with the world
// without the game, for recording and replaying it in tests.
struct Question {
    enum Kind { seed, poll, keys, ticks, delay, sound, frameDone };
    Kind kind;
    uint32_t value = 0;          // seed, ticks, delay; poll: key code, quitPoll, or emptyPoll
    std::vector<int> held = {};  // keys: the key codes held
};
using Script = std::vector<Question>;

constexpr uint32_t emptyPoll = 0xffffffff;
constexpr uint32_t quitPoll = 0xfffffffe;

// A live world that answers as the script says; asked out of turn, it
// records the mismatch.
class ScriptedOutside final : public Outside {
  public:
    explicit ScriptedOutside(const Script& script) : script(script) {}

    uint32_t seed() override;
    bool pollEvent(SDL_Event& event) override;
    const Uint8* keyState() override;
    uint32_t ticks() override;
    void delay(uint32_t) override { next(Question::delay); }
    bool soundRunning(bool) override { return next(Question::sound).value != 0; }
    void frameDone() override { next(Question::frameDone); }
    Standing standing() const override { return Standing::playing; }

    std::string mismatch;

  private:
    const Question& next(Question::Kind kind);

    const Script& script;
    std::size_t asked = 0;
    Uint8 keys[SDLK_LAST] = {};
};

// Asks one question of a world; the answer given and the script's, as text.
std::pair<std::string, std::string> ask(Outside& world, const Question& question);

// Asks the script's questions of a world as the game would, comparing every
// answer with the script's, until the script ends or the world has stopped
// playing at the end of a frame (a frame, once begun, is played to its end).
// Returns how many questions were asked, and the first wrong answer.
struct Conversation {
    std::size_t asked = 0;
    std::string wrongAnswer;
};
Conversation askAll(Outside& world, const Script& script);

// A scripted game of `frames` frames as the frame loop asks it: the seed and
// first deadline, then per frame the held keys, a pump of events ending in an
// empty poll, the glow colour's and the music's clock readings, the frame's
// end and the sleep. Key presses, held keys and the clock vary from frame to
// frame; every seventh frame the sound stream toggles, and frame 12 starts a
// new game.
Script sampleGame(int frames);
