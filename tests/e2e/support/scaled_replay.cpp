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
// Without this floor, repeated halving would reach 0, and doubling could never bring the spell
// back from there.
constexpr std::chrono::microseconds shortestSpell{50};
// Looks that find no frame, as before the window is up, double the spell each time; without a cap
// the replay could run on far past many frames between two looks.
constexpr std::chrono::microseconds longestSpell{20000};

// 0 stands for no frame yet, which fits because frames count from 1: a first match on frame 1
// counts as one step forward.
std::size_t lastFrameSeen(const FramesInOrder& frames) {
    return frames.frames().empty() ? 0 : frames.frames().back();
}

// Longer when the look found the frame seen before, shorter when it
// skipped one.
std::chrono::microseconds nextSpell(std::chrono::microseconds spell, std::size_t before,
                                    std::size_t after) {
    // From 500 µs, looks that find nothing new give 1000, 2000 and so on up to 20000. Going from
    // frame 10 to 12 halves the spell, and from 10 to 11 leaves it alone.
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
    // Keeps the top 5, 6 and 5 bits: red 255, green 128, blue 8 gives 31 << 11 | 32 << 5 | 1 =
    // 0xFC01. The result stays below 65536, so it can index valueOfColor directly.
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
            // The first value found for a colour stays as the known one. Later looks are compared
            // with it, and only the first conflict is put into words.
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
    // The picture grabbed is of the window's own area, so the frame starts at its corner (0, 0).
    const FramePlace place{0, 0, replay.scale};
    // At scale 2 the window must measure 1280 × 1280. At another size, frameIn would read the
    // wrong pixels or go past the picture's edge.
    if (area.width != place.side() || area.height != place.side()) {
        return false;
    }
    const ScreenPicture screen = x.grabStillArea(area);
    const ScreenPicture frame = frameIn(screen, place);
    const WindowImage image = windowImageOf(frame);
    // Comes before the checks below, so a window that does not show the game yet counts neither as
    // a broken square nor as a mismatch.
    if (!WindowView(image).showsGame()) {
        return false;
    }
    if (replay.brokenSquare.empty()) {
        replay.brokenSquare = firstBrokenSquare(screen, place);
    }
    // Colours are noted only from a picture that matched a reference frame, so a wrong picture
    // does not fill the table. A look without a match still returns true; the mismatch is kept in
    // replay.frames.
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
WatchedReplay watchReplay(const GameProcess::Environment& environment, const std::string& workDir,
                          const std::vector<std::string>& arguments, const FramesInOrder& frames,
                          const std::function<bool()>& look) {
    GameProcess game(workDir, environment, gameBinary(), arguments);
    bool seen = false;
    auto spell = firstSpell;
    const auto deadline = Clock::now() + replayTimeout;
    while (game.running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(spell);
        // From here to resume() the game stands still, so the several window queries and the grab
        // inside look() all see the same state.
        game.pause();
        // `frames` must be the very object that look() adds to: the spell is set by how far its
        // last frame moves during the call.
        const std::size_t before = lastFrameSeen(frames);
        // look() has to stand first in the condition; after `!seen` it would no longer be called
        // once the game had been seen.
        if (look() && !seen) {
            seen = true;
            expectTheChosenSdl(game);
        }
        spell = nextSpell(spell, before, lastFrameSeen(frames));
        // Each pass must reach this line, or the game would stay stopped and could not end by
        // itself.
        game.resume();
    }
    WatchedReplay watched;
    // An ended game gives its status at once; after the deadline it gets another 10 s. The console
    // output is read after that, so it includes what the game wrote last.
    watched.status = game.waitForExit(10s);
    watched.output = game.output();
    return watched;
}

ScaledReplay watchScaledReplay(XServer& x, const GameProcess::Environment& environment,
                               const std::string& workDir, const std::string& recording,
                               const ReferenceFrames& reference, int scale) {
    ScaledReplay replay(reference, scale);
    // The callback fills `replay` while watchReplay reads replay.frames through a const reference;
    // status and output are copied over only once the game has ended.
    const WatchedReplay watched = watchReplay(
        environment, workDir, {"--replay", recording, "--fast", "--scale", std::to_string(scale)},
        replay.frames, [&] {
            const bool seen = look(x, replay);
            // A width of 0 means that no window has been noted yet, so later looks leave the first
            // one in place.
            if (seen && replay.window.width == 0) {
                replay.window = x.windowArea();
            }
            return seen;
        });
    replay.status = watched.status;
    replay.output = watched.output;
    return replay;
}

MixedReplay watchMixedReplay(XServer& x, const GameProcess::Environment& environment,
                             const std::string& workDir, const std::vector<std::string>& arguments,
                             const ReferenceFrames& reference, const FramePlace& place,
                             bool fullScreen) {
    MixedReplay replay(reference);
    const WatchedReplay watched = watchReplay(environment, workDir, arguments, replay.frames, [&] {
        const XServer::Area window = x.windowArea();
        const XServer::Area screen = x.screenArea();
        const XServer::Area area = fullScreen ? screen : window;
        // Full screen, the window must already cover the screen; otherwise it must have exactly
        // the frame's side. A look before the window has its final size is passed over.
        const bool whole = fullScreen
                               ? window.width == screen.width && window.height == screen.height
                               : window.width == place.side() && window.height == place.side();
        if (!whole) {
            return false;
        }
        const ScreenPicture picture = x.grabStillArea(area);
        ScreenPicture frame(place.side(), place.side(), picture.layout().masks());
        bool drawn = false;
        for (int row = 0; row < place.side(); ++row) {
            for (int column = 0; column < place.side(); ++column) {
                // The place is relative to the area grabbed, so for a look at the window alone its
                // left and top have to be 0.
                const uint32_t value = picture.raw(place.left + column, place.top + row);
                frame.setRaw(column, row, value);
                drawn = drawn || value != 0;
            }
        }
        // A frame area that is black throughout counts as not drawn yet and is passed over, not
        // reported as a mismatch.
        if (!drawn) {
            return false;
        }
        if (replay.window.width == 0) {
            replay.window = window;
        }
        // Only a full-screen picture has anything around the frame; in a window the frame fills
        // the whole area.
        if (fullScreen && replay.litAround.empty()) {
            replay.litAround = firstLitPixelAround(picture, place);
        }
        // Hashes the raw screen values and not window colours, so the reference must hold hashes
        // made the same way. A mismatch is kept in replay.frames and does not change what the look
        // returns.
        replay.frames.seeHash(rawHash(frame));
        return true;
    });
    replay.status = watched.status;
    replay.output = watched.output;
    return replay;
}

SharedColors compareColors(const ScaledReplay& plain, const ScaledReplay& scaled) {
    SharedColors shared;
    // Both tables have 65536 entries, so one index serves both. Colours that only the plain replay
    // showed are passed over without being counted.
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
        // Counts each colour both replays showed, whether or not the values agree. A caller can
        // tell from it whether an empty firstDifference rests on any comparison at all.
        ++shared.count;
        if (*plainValue != *value && shared.firstDifference.empty()) {
            shared.firstDifference = colorText(static_cast<uint32_t>(color), *plainValue, *value) +
                                     " at scale " + std::to_string(scaled.scale);
        }
    }
    return shared;
}
