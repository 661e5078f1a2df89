#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "e2e/support/game_process.h"
#include "e2e/support/window_view.h"
#include "e2e/support/x_server.h"
#include "support/scratch_dir.h"

// A test with a private X server and a scratch directory, which is the
// game's working directory and home (no sound card: the game plays silent).
class GameInXServer : public testing::Test {
  protected:
    using Clock = std::chrono::steady_clock;

    GameProcess::Environment environment() const;

    // Starts the game and waits for its main loop and its first frame. It
    // runs in the scratch directory unless given another working directory.
    std::unique_ptr<GameProcess> start();
    std::unique_ptr<GameProcess> start(const std::string& workDir,
                                       const std::string& binary = CHROMAWELL_BINARY,
                                       const GameProcess::Environment& extra = {});

    // One look at the window. Looks are a few milliseconds apart at least,
    // so that a test watching the game never starves it of the processor.
    WindowView look();

    // Looks at the window again and again until the view passes the test,
    // and returns that view; nothing after the timeout.
    std::optional<WindowView> watchFor(const std::function<bool(const WindowView&)>& wanted,
                                       std::chrono::milliseconds timeout);

    XServer x;
    ScratchDir dir;

  private:
    Clock::time_point lastLook;
};

// How often a text occurs in the console output.
int occurrences(const std::string& output, const std::string& text);
