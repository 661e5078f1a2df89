// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>

// Kinds of Score::addBonus.
constexpr int32_t bonusRows = 0;   // n full rows swept together
constexpr int32_t bonusGroup = 1;  // a same-colour group of n blocks

// Kinds of Score::addMultiplier.
constexpr int32_t multiplierChain = 0;        // n clears before this one in the chain
constexpr int32_t multiplierGroupExcess = 1;  // n blocks beyond the smallest group

// The player's points. Clears gather pending points and raise the multiplier;
// when the well comes to rest the Field commits, and pending × multiplier is
// banked in one step. Game thread only.
class Score {
  public:
    void addBonus(int32_t kind, int32_t n);
    void addMultiplier(int32_t kind, int32_t n);
    // Banks pending × multiplier, prints it as "<points> points!" on standard
    // output, and returns to rest (nothing pending, multiplier 1).
    void commit();
    // The banked points, without what is pending: what the music follows.
    int32_t total() const { return banked; }
    // What the chain has gathered so far, and what it will be multiplied by.
    int32_t pendingPoints() const { return pending; }
    int32_t currentMultiplier() const { return multiplier; }
    // What the panel shows: banked + pending, unmultiplied, wrapping at 32 bits.
    uint32_t shown() const;
    // Draws shown() with drawScoreColumns on the score panel the caller has
    // just cleared.
    void display(SDL_Surface* surface) const;

  private:
    int32_t banked = 0;
    int32_t pending = 0;
    int32_t multiplier = 1;
};

// The bars for a value: one column of blocks per decimal digit from the left,
// in colours 0 to 5, digit d as d blocks standing on the bottom row of the
// 192 × 288 panel. Digits after the sixth are not drawn.
void drawScoreColumns(SDL_Surface* surface, uint32_t value);

// Test seam: sees every addBonus and addMultiplier call as it arrives.
constexpr int scoreCallBonus = 0;
constexpr int scoreCallMultiplier = 1;
using ScoreObserver = void (*)(int call, int32_t kind, int32_t n);
void setScoreObserver(ScoreObserver observer);

// The one Score of the run, made on the first call. With reset it first goes
// back to a new game's values; the frame loop resets it when a game is lost.
Score* getScore(bool reset);
