// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "score/score.h"

#include <cstdio>
#include <string>

#include "pieces/block.h"

namespace {

// Gathers pending points and a multiplier as clears come in, banks their product on commit, and
// draws a value as columns of blocks. The game shares the one Score behind getScore. The observer
// lives outside it, so resetting the score leaves the observer in place, and it is called before a
// bonus or multiplier changes anything.
ScoreObserver scoreObserver = nullptr;

void observe(int call, int32_t kind, int32_t n) {
    if (scoreObserver != nullptr) {
        scoreObserver(call, kind, n);
    }
}

constexpr int displayDigits = 6;
// The panel is nine cells high; a block on this row is drawn just below it,
// so a digit d shows as d blocks.
constexpr int digitBaseRow = 9;

int32_t rowBonus(int32_t rows) {
    switch (rows) {
        case 1:
            return 40;
        case 2:
            return 100;
        case 3:
            return 300;
        case 4:
            return 1200;
        default:
            // Five rows give 5000, and zero rows give nothing.
            return rows * 1000;
    }
}

// Sums wrap at 32 bits instead of overflowing; real games stay far below that.
int32_t wrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void drawDigit(SDL_Surface* surface, int position, int digit) {
    // Runs digit + 1 times, ending on the row below the panel: a 3 is drawn on rows 6 to 9, of
    // which 6 to 8 show. A 0 puts its one block out of sight.
    for (int height = digit; height >= 0; --height) {
        Block block(position, digitBaseRow - height, static_cast<uint8_t>(position));
        block.draw(surface);
    }
}

}  // namespace

void Score::addBonus(int32_t kind, int32_t n) {
    observe(scoreCallBonus, kind, n);
    if (kind == bonusRows) {
        pending += rowBonus(n);
    } else if (kind == bonusGroup) {
        pending += 20 * n;
    }
}

void Score::addMultiplier(int32_t kind, int32_t n) {
    observe(scoreCallMultiplier, kind, n);
    if (kind == multiplierChain) {
        multiplier += 2 * n;
    } else if (kind == multiplierGroupExcess) {
        multiplier += n;
    }
}

void Score::commit() {
    // Multiplied unsigned so that a huge product wraps, where signed overflow would be undefined.
    // With 40 pending and a multiplier of 3, 120 is banked.
    const uint32_t product = static_cast<uint32_t>(pending) * static_cast<uint32_t>(multiplier);
    std::printf("%u points!\n", static_cast<unsigned>(product));
    banked = wrappingSum(banked, static_cast<int32_t>(product));
    multiplier = 1;
    pending = 0;
}

// Leaves the multiplier out, so the panel can jump on commit: 500 banked and 40 pending at
// multiplier 3 show 540, then 620.
uint32_t Score::shown() const {
    return static_cast<uint32_t>(wrappingSum(banked, pending));
}

void Score::display(SDL_Surface* surface) const {
    drawScoreColumns(surface, shown());
}

void drawScoreColumns(SDL_Surface* surface, uint32_t value) {
    const std::string digits = std::to_string(value);
    // Keeps the leading digits, not the low ones: 1234567 is drawn as 123456.
    for (int position = 0; position < static_cast<int>(digits.size()) && position < displayDigits;
         ++position) {
        drawDigit(surface, position, digits[position] - '0');
    }
}

void setScoreObserver(ScoreObserver observer) {
    scoreObserver = observer;
}

Score* getScore(bool reset) {
    static Score score;
    if (reset) {
        // Assigned in place, so pointers handed out earlier stay valid and see the new game's
        // values.
        score = Score();
    }
    return &score;
}
