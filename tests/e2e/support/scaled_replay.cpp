// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/scaled_replay.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "e2e/support/scaled_frame.h"
#include "e2e/support/window_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Far longer than the few seconds the recordings of these tests last.
constexpr auto replayTimeout = 120s;
// How long the replay runs between two looks: about a frame, which takes
// longer the larger the window and the busier the machine.
constexpr std::chrono::microseconds firstSpell{500};
constexpr std::chrono::microseconds shortestSpell{50};
constexpr std::chrono::microseconds longestSpell{20000};

std::size_t lastFrameSeen(const ScaledReplay& replay) {
    return replay.frames.frames().empty() ? 0 : replay.frames.frames().back();
}

// Longer when the look found the frame seen before, shorter when it
// skipped one.
std::chrono::microseconds nextSpell(std::chrono::microseconds spell, std::size_t before,
                                    std::size_t after) {
    if (after == before) {
        return std::min(spell * 2, longestSpell);
    }
    if (after > before + 1) {
        return std::max(spell / 2, shortestSpell);
    }
    return spell;
}

// The frame's own 16-bit value of a colour as a look reads it.
uint32_t frameValueOf(Rgb color) {
    return static_cast<uint32_t>((color.red >> 3) << 11 | (color.green >> 2) << 5 |
                                 color.blue >> 3);
}

std::string colorText(uint32_t color, uint32_t value, uint32_t other) {
    std::ostringstream text;
    text << std::hex << "colour 0x" << color << " shows as 0x" << value << " and as 0x" << other;
    return text.str();
}

void noteColors(const ScreenPicture& frame, const WindowImage& image, ScaledReplay& replay) {
    for (int y = 0; y < WindowImage::size; ++y) {
        for (int x = 0; x < WindowImage::size; ++x) {
            const uint32_t color = frameValueOf(image.at(x, y));
            const uint32_t value = frame.raw(x, y);
            std::optional<uint32_t>& known = replay.valueOfColor[color];
            if (!known) {
                known = value;
            } else if (*known != value && replay.colorWithTwoValues.empty()) {
                replay.colorWithTwoValues = colorText(color, *known, value);
            }
        }
    }
}

// Returns whether the look showed a frame of the game.
bool look(XServer& x, ScaledReplay& replay) {
    const XServer::Area area = x.windowArea();
    const FramePlace place{0, 0, replay.scale};
    if (area.width != place.side() || area.height != place.side()) {
        return false;
    }
    const ScreenPicture screen = x.grabStillArea(area);
    const ScreenPicture frame = frameIn(screen, place);
    const WindowImage image = windowImageOf(frame);
    if (!WindowView(image).showsGame()) {
        return false;
    }
    if (replay.brokenSquare.empty()) {
        replay.brokenSquare = firstBrokenSquare(screen, place);
    }
    if (replay.frames.see(image)) {
        noteColors(frame, image, replay);
    }
    return true;
}

}  // namespace

// A scaled window is brought up to date a stretch at a time, and a look
// between two stretches would show parts of two frames. The replay runs
// flat out in short spells, and each look comes while it is held still,
// once the window shows all it was sent.
ScaledReplay watchScaledReplay(XServer& x, const GameProcess::Environment& environment,
                               const std::string& workDir, const std::string& recording,
                               const ReferenceFrames& reference, int scale) {
    ScaledReplay replay(reference, scale);
    GameProcess game(workDir, environment, gameBinary(),
                     {"--replay", recording, "--fast", "--scale", std::to_string(scale)});
    bool seen = false;
    auto spell = firstSpell;
    const auto deadline = Clock::now() + replayTimeout;
    while (game.running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(spell);
        game.pause();
        const std::size_t before = lastFrameSeen(replay);
        if (look(x, replay) && !seen) {
            seen = true;
            replay.window = x.windowArea();
            expectTheChosenSdl(game);
        }
        spell = nextSpell(spell, before, lastFrameSeen(replay));
        game.resume();
    }
    replay.status = game.waitForExit(10s);
    replay.output = game.output();
    return replay;
}

SharedColors compareColors(const ScaledReplay& plain, const ScaledReplay& scaled) {
    SharedColors shared;
    for (std::size_t color = 0; color < scaled.valueOfColor.size(); ++color) {
        const auto& value = scaled.valueOfColor[color];
        const auto& plainValue = plain.valueOfColor[color];
        if (!value) {
            continue;
        }
        if (!plainValue) {
            ++shared.onlyInScaled;
            continue;
        }
        ++shared.count;
        if (*plainValue != *value && shared.firstDifference.empty()) {
            shared.firstDifference = colorText(static_cast<uint32_t>(color), *plainValue, *value) +
                                     " at scale " + std::to_string(scaled.scale);
        }
    }
    return shared;
}
