// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen and back with F11, on a screen whose shorter side holds the
// frame twice over: from a scaled window and from --fullscreen, while
// paused, and with F11 bound to an action, when it is that action's key
// alone. Full screen, the frame is whole, centred on black and without the
// pointer; every frame seen is one of the game's recorded frames. On a
// screen of 3840 pixels each way the frame fills it at scale 6, beyond any
// window's. --integer keeps full screen on 1920 × 1080 at scale 1 (the
// mixed scales' test has it at 1080 rows). A screen too small for the frame
// gets no full screen. A list of what the desktop supports that is not a
// list of atoms is read as none.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/game_on_screen.h"
#include "e2e/support/reference_frames.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr ScreenMode fullScreen{true, 0};
const std::string refusalLine = "Unable to go full screen";

// The game started in a mode, then taken by F11 to the second and back to
// the first.
struct F11Round {
    const char* name;
    std::vector<std::string> options;
    ScreenMode first, second;
};

class FullScreenOn : public GameOnScreen {
  protected:
    using GameOnScreen::GameOnScreen;

    // At every look the frame is whole at its place and is one of the frames
    // the game recorded, in order; full screen the pointer is hidden, and in
    // a window it is shown and free to leave.
    void playRound(const F11Round& round) {
        SCOPED_TRACE(round.name);
        const ScratchDir recordingDir;
        const std::string recording = recordingDir.file("game.cwr");
        std::vector<std::string> arguments = round.options;
        arguments.insert(arguments.end(), {"--record", recording});
        const auto game = startShowing(arguments);
        std::vector<WindowImage> seen;
        for (const ScreenMode& mode : {round.first, round.second, round.first}) {
            SCOPED_TRACE("F11 pressed " + std::to_string(seen.size()) + " times so far");
            if (!seen.empty()) {
                x.pressKey("F11");
            }
            const ModeLook look = waitFor(*game, mode, modeTimeout);
            ASSERT_TRUE(look.frame) << look.problem;
            EXPECT_TRUE(waitForPointer(mode.fullScreen, modeTimeout))
                << "the pointer is " << (mode.fullScreen ? "shown" : "hidden");
            if (!mode.fullScreen) {
                EXPECT_FALSE(x.pointerHeldInWindow()) << "the pointer cannot leave the window";
            }
            seen.push_back(*look.frame);
        }
        x.pressKey("Escape");
        ASSERT_EQ(game->waitForExit(5s), 0) << game->output();
        EXPECT_EQ(game->output().find(refusalLine), std::string::npos) << game->output();
        expectFramesOf(recording, seen);
    }

    static void expectFramesOf(const std::string& recording, const std::vector<WindowImage>& seen) {
        std::string problem;
        const auto reference = ReferenceFrames::of(recording, problem);
        ASSERT_TRUE(reference) << problem;
        FramesInOrder frames(*reference, false);
        for (const WindowImage& image : seen) {
            frames.see(image);
        }
        EXPECT_EQ(frames.mismatch(), "");
    }
};

class FullScreen : public FullScreenOn {
  protected:
    // Full screen, the frame is at scale 2, 260 pixels from the sides and
    // as tall as the screen.
    FullScreen() : FullScreenOn({1800, 1280, 24}) {}
};

TEST_F(FullScreen, F11GoesFullScreenAndBackToTheWindowAtItsScale) {
    const F11Round rounds[] = {
        {"in a window at scale 2", {"--scale", "2"}, {false, 2}, fullScreen},
        {"started full screen", {"--fullscreen"}, fullScreen, {false, 1}},
    };
    for (const F11Round& round : rounds) {
        playRound(round);
    }
}

TEST_F(FullScreen, F11WhilePausedGoesFullScreenAndBackAndThePauseGoesOn) {
    const auto game = startShowing({});
    ASSERT_TRUE(waitFor(*game, {false, 1}, modeTimeout).frame);
    x.pressKey("space");
    ASSERT_TRUE(waitForPause(true)) << x.windowTitle();
    x.pressKey("F11");
    const ModeLook full = waitFor(*game, fullScreen, modeTimeout);
    EXPECT_TRUE(full.frame) << full.problem;
    x.pressKey("F11");
    const ModeLook window = waitFor(*game, {false, 1}, modeTimeout);
    EXPECT_TRUE(window.frame) << window.problem;
    EXPECT_TRUE(waitForPause(true)) << x.windowTitle();
    x.pressKey("space");
    EXPECT_TRUE(waitForPause(false)) << x.windowTitle();
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
}

// During the re-binding F11 is the key pressed for LEFT; from then on it
// moves pieces.
TEST_F(FullScreen, F11BoundToLeftMovesThePieceAndLeavesTheWindowAsItIs) {
    const auto game = start();
    ASSERT_NO_FATAL_FAILURE(rebindAllKeys(*game, {"F11", "d", "w", "s", "l", "p", "space"}));
    const std::string keys = "292\n100\n119\n115\n108\n112\n32\n";
    for (int wait = 0; wait < 250 && dir.read("keyconfig.txt") != keys; ++wait) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(dir.read("keyconfig.txt"), keys);
    expectKeyMovesNextPieceLeft("F11", reactionTimeout);
    std::this_thread::sleep_for(300ms);
    const ModeLook window = lookAt(*game, {false, 1});
    EXPECT_TRUE(window.frame) << window.problem;
    EXPECT_FALSE(x.pointerHidden());
    x.pressKey("Escape");
    EXPECT_EQ(game->waitForExit(5s), 0);
    EXPECT_EQ(game->output().find(refusalLine), std::string::npos) << game->output();
}

// A screen of 3840 pixels each way holds the frame six times over, beyond
// the largest scale a window takes: full screen fills it at scale 6, with
// --integer too; F11 from the plain window and back. (From a scaled window,
// which stands centred without a window manager, the SDL 2 layer leaves the
// full-screen window of this screen where the scaled one stood, partly off
// the screen, whatever the game draws in it.)
class FullScreenBeyondTheLargestScale : public FullScreenOn {
  protected:
    FullScreenBeyondTheLargestScale() : FullScreenOn({3840, 3840, 24}) {}
};

TEST_F(FullScreenBeyondTheLargestScale, TheFrameFillsTheScreenAtScaleSix) {
    const F11Round rounds[] = {
        {"started full screen", {"--fullscreen"}, fullScreen, {false, 1}},
        {"started full screen with --integer",
         {"--fullscreen", "--integer"},
         fullScreen,
         {false, 1}},
    };
    for (const F11Round& round : rounds) {
        playRound(round);
    }
}

// With --integer, full screen on 1920 × 1080 keeps the frame at scale 1, 640
// pixels from the sides and 220 from the top and bottom.
class FullScreenAtWholeScales : public FullScreenOn {
  protected:
    FullScreenAtWholeScales() : FullScreenOn({1920, 1080, 24}) {}
};

TEST_F(FullScreenAtWholeScales, TheFrameStaysAtScaleOneCentredOnBlack) {
    const F11Round rounds[] = {
        {"in the plain window", {"--integer"}, {false, 1}, fullScreen},
        {"started full screen", {"--fullscreen", "--integer"}, fullScreen, {false, 1}},
    };
    for (const F11Round& round : rounds) {
        playRound(round);
    }
}

// Not even the plain frame fits this screen: full screen is refused, with
// one line, and the game plays on in its window.
class FullScreenRefused : public GameOnScreen {
  protected:
    FullScreenRefused() : GameOnScreen({800, 600, 24}) {}
};

TEST_F(FullScreenRefused, TheGameSaysSoAndPlaysOnInItsWindow) {
    for (const bool fromTheCommandLine : {true, false}) {
        SCOPED_TRACE(fromTheCommandLine ? "--fullscreen" : "F11");
        const auto game = startShowing(fromTheCommandLine ? std::vector<std::string>{"--fullscreen"}
                                                          : std::vector<std::string>{});
        if (!fromTheCommandLine) {
            x.pressKey("F11");
        }
        EXPECT_TRUE(game->waitForOutput(refusalLine + ": ", 5s)) << game->output();
        std::this_thread::sleep_for(300ms);
        const XServer::Area window = x.windowArea();
        EXPECT_EQ(window.width, WindowImage::size);
        EXPECT_EQ(window.height, WindowImage::size);
        x.pressKey("Escape");
        EXPECT_EQ(game->waitForExit(5s), 0);
        EXPECT_EQ(occurrences(game->output(), refusalLine), 1) << game->output();
    }
}

// Any client may set the root window's _NET_SUPPORTED to what it likes. A
// property that is not a list of 32-bit atoms says nothing of the desktop,
// and the game goes full screen its own way. Against the sanitized build of
// the game, which stops at a read past the end of the property; its leak
// check is left to the tests made for it, on the classic SDL.
class FullScreenWithAStrangeSupportList : public GameOnScreen {
  protected:
    FullScreenWithAStrangeSupportList() : GameOnScreen({1800, 1280, 24}) {}

    // The atoms a desktop that takes windows to full screen lists, stored
    // with the format and type given, through a connection of the test's
    // own: the server keeps the property after it closes.
    void storeSupportList(const char* type, int format) {
        Display* display = XOpenDisplay(x.displayName().c_str());
        ASSERT_NE(display, nullptr);
        const std::vector<long> atoms = {
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE", False)),
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False))};
        const std::vector<unsigned char> bytes(atoms.begin(), atoms.end());
        const std::vector<short> shorts(atoms.begin(), atoms.end());
        const void* items = format == 8    ? static_cast<const void*>(bytes.data())
                            : format == 16 ? static_cast<const void*>(shorts.data())
                                           : static_cast<const void*>(atoms.data());
        XChangeProperty(display, DefaultRootWindow(display),
                        XInternAtom(display, "_NET_SUPPORTED", False),
                        XInternAtom(display, type, False), format, PropModeReplace,
                        static_cast<const unsigned char*>(items), static_cast<int>(atoms.size()));
        XCloseDisplay(display);
    }
};

TEST_F(FullScreenWithAStrangeSupportList, IsReadAsNoneAndTheGameGoesFullScreenItsOwnWay) {
    struct Stored {
        const char* name;
        const char* type;
        int format;
    };
    const Stored lists[] = {
        {"atoms cut to bytes", "ATOM", 8},
        {"atoms cut to 16 bits", "ATOM", 16},
        {"atoms under another type", "CARDINAL", 32},
    };
    const GameProcess::Environment sanitizer = {
        {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0"},
        {"UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"}};
    for (const Stored& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_NO_FATAL_FAILURE(storeSupportList(list.type, list.format));
        const auto game = startShowing({"--fullscreen"}, CHROMAWELL_ASAN_BINARY, sanitizer);
        const ModeLook look = waitFor(*game, fullScreen, modeTimeout);
        EXPECT_TRUE(look.frame) << look.problem;
        x.pressKey("Escape");
        EXPECT_EQ(game->waitForExit(10s), 0) << game->errors();
        EXPECT_EQ(game->errors().find("Sanitizer"), std::string::npos) << game->errors();
        EXPECT_EQ(game->output().find(refusalLine), std::string::npos) << game->output();
    }
}

}  // namespace
