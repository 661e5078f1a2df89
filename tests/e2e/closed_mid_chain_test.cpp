// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window closed while the well is busy, against the sanitized build of
// the game with leak checking on: in the middle of a row sweep, and while
// the parts of the stack that the sweep cut loose are falling. The game must
// finish the frame, say goodbye and exit with status 0, leaving nothing
// allocated behind.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "e2e/support/followed_chain.h"
#include "e2e/support/game_in_x_server.h"
#include "e2e/support/player.h"

namespace {

using namespace std::chrono_literals;

constexpr auto playTimeout = 150s;
constexpr int attempts = 8;
// More than a frame needs to read its events, less than it needs to draw.
constexpr auto frameStartWork = 2ms;

GameProcess::Environment sanitizerEnvironment() {
    return {{"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0"},
            {"LSAN_OPTIONS",
             std::string("suppressions=") + CHROMAWELL_LSAN_SUPPRESSIONS + ":print_suppressions=0"},
            {"UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"}};
}

// One game, played until a chain starts that the attempt wants, then closed
// at the frame the attempt picks, and watched until it has gone.
struct ClosedGame {
    struct Shown {
        std::optional<std::size_t> frame;  // the replayed frame it looked like
        WindowView view;
    };

    std::optional<FollowedChain> chain;
    std::size_t pointsBefore = 0;
    std::optional<std::size_t> closedAt;  // the replayed frame shown when the close was sent
    // That frame, then every frame the game still drew. Sparks in flight
    // make each frame look different from the one before.
    std::vector<Shown> shown;
    bool closedInTime = false;
    std::optional<int> status;
    std::string output;
    std::string errors;

    // The frame the game finished before it quit, counted from the one shown
    // when the close was sent, if what it drew last looks like it.
    std::optional<std::size_t> lastFrame() const {
        if (!closedAt || !shown.back().frame) {
            return std::nullopt;
        }
        const std::size_t counted = *closedAt + shown.size() - 1;
        const auto& frames = chain->replay().frames;
        if (counted >= frames.size() || frames[counted].well != frames[*shown.back().frame].well) {
            return std::nullopt;
        }
        return counted;
    }

    std::string story() const {
        std::string text = std::string(closedInTime ? "closed" : "closed late") +
                           ", frames drawn after the one shown then:";
        for (std::size_t i = 1; i < shown.size(); ++i) {
            text += " " + (shown[i].frame ? std::to_string(*shown[i].frame) : "?");
        }
        return text + "\n" + (chain ? chain->story() : "") + "\n";
    }
};

class ClosedMidChain : public GameInXServer {
  protected:
    // Closes the window while the game works on the frame after the one
    // shown, once it has read that frame's events: the frame after it is the
    // first to see the close, and the last the game draws. The game's own
    // processor time tells how far it is, on a busy machine as on an idle
    // one: it sleeps out the rest of a slot without using any. False if the
    // next frame showed before the close could be sent.
    bool closeDuringNextFrame(const GameProcess& game, const WindowImage& shown) {
        const auto start = game.cpuTime();
        while (game.cpuTime() - start < frameStartWork) {
            if (!(x.grab() == shown)) {
                return false;
            }
            std::this_thread::sleep_for(100us);
        }
        x.closeWindow();
        return true;
    }

    // Plays until a chain that `wanted` accepts is found, closes the window
    // so that the game quits after the replayed frame `quitAfter` (at least
    // 2), and watches the game to its end.
    ClosedGame playAndClose(const std::function<bool(const ChainReplay&)>& wanted,
                            std::size_t quitAfter) {
        ClosedGame result;
        auto game = start(dir.path(), CHROMAWELL_ASAN_BINARY, sanitizerEnvironment());
        Player player(x);
        const auto deadline = Clock::now() + playTimeout;
        while (game->running() && Clock::now() < deadline) {
            const WindowView view = look();
            if (!view.showsGame()) {
                continue;  // the window has gone; the game is on its way out
            }
            if (!result.chain) {
                player.play(view);
                if (startsASweptChain(view)) {
                    result.chain.emplace(view);
                    result.pointsBefore = pointsLines(game->output()).size();
                    if (!wanted(result.chain->replay())) {
                        result.chain.reset();
                    }
                }
            }
            if (!result.chain) {
                continue;
            }
            const auto frame = result.chain->see(view);
            if (!result.closedAt && frame == quitAfter - 2) {
                result.closedAt = frame;
                result.shown.push_back({frame, view});
                result.closedInTime = closeDuringNextFrame(*game, view.image());
                if (!result.closedInTime) {
                    x.closeWindow();  // too late for the frame wanted, but the game must end
                }
            } else if (result.closedAt && !(view.image() == result.shown.back().view.image())) {
                result.shown.push_back({frame, view});
            }
        }
        result.status = game->waitForExit(30s);
        result.output = game->output();
        result.errors = game->errors();
        return result;
    }

    // Plays games until one quits after a frame that `wanted` accepts, at
    // most a few: a game busy with its frame when the close comes (the
    // sanitized game is slow, the more so on a busy machine) sees the close
    // a frame later. Whatever the moment, every game quits as the player
    // asked and the sanitizers find nothing: no leak, no bad access, no
    // undefined behaviour.
    std::optional<ClosedGame> closeUntilCaught(
        const std::function<bool(const ChainReplay&)>& chainWanted, std::size_t quitAfter,
        const std::function<bool(const ChainReplay::Frame&)>& lastFrameWanted,
        std::string& misses) {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            ClosedGame game = playAndClose(chainWanted, quitAfter);
            EXPECT_TRUE(game.closedAt) << "no chain wanted was found\n" << game.output;
            expectCleanExit(game);
            if (!game.closedAt || testing::Test::HasFailure()) {
                return std::nullopt;
            }
            const auto last = game.lastFrame();
            if (last && lastFrameWanted(game.chain->replay().frames[*last])) {
                std::printf("quit after frame %zu of the chain, in game %d of %d\n", *last,
                            attempt + 1, attempts);
                return game;
            }
            misses += "game " + std::to_string(attempt + 1) + ": " + game.story();
        }
        return std::nullopt;
    }

    static void expectCleanExit(const ClosedGame& game) {
        EXPECT_EQ(game.status, 0) << game.errors;
        const std::string goodbye = "Exited cleanly\n";
        ASSERT_GE(game.output.size(), goodbye.size()) << game.output;
        EXPECT_EQ(game.output.substr(game.output.size() - goodbye.size()), goodbye);
        for (const char* report : {"LeakSanitizer", "AddressSanitizer", "runtime error"}) {
            EXPECT_EQ(game.errors.find(report), std::string::npos) << game.errors;
        }
    }
};

// Closed as soon as the full rows light up, so that the game quits after
// the sweep's second frame.
TEST_F(ClosedMidChain, DuringARowSweep) {
    std::string misses;
    const auto game = closeUntilCaught([](const ChainReplay&) { return true; }, 2,
                                       [](const auto& frame) { return frame.sweeping; }, misses);
    ASSERT_TRUE(game) << misses;
    // Closed before the well came to rest: the chain's points were never banked.
    EXPECT_EQ(pointsLines(game->output).size(), game->pointsBefore) << game->output;
}

// Closed so that the game quits after the sweep's last frame: the one that
// cuts the parts above the rows loose and lets them fall a first row, with
// the parts in the air.
TEST_F(ClosedMidChain, WhileLoosePartsFall) {
    std::string misses;
    const auto game = closeUntilCaught(
        [](const ChainReplay& replay) {
            const auto& frames = replay.frames;
            // The frame to close after must be told from the one before it.
            return frames.size() > sweepEnd && frames[sweepEnd].partsFalling &&
                   frames[sweepEnd - 2].well != frames[sweepEnd - 3].well;
        },
        sweepEnd, [](const auto& frame) { return frame.partsFalling; }, misses);
    ASSERT_TRUE(game) << misses;
    EXPECT_EQ(pointsLines(game->output).size(), game->pointsBefore) << game->output;
}

}  // namespace
