// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/screen_picture.h"
#include "e2e/support/screen_reader.h"
#include "e2e/support/window_image.h"

// A private Xvfb server for one test, with the few things a player does to
// the game window: press keys, close it, look at it. There is no window
// manager, so the window stays where the game put it: the classic SDL leaves
// it at the root's (0, 0), the SDL 2 layer centres it on the screen. Looks
// are taken at the window's own place, in window pixels. The same for the X
// server of a compositor, which the compositor runs.
class XServer {
  public:
    // The server's one screen.
    struct Screen {
        int width = 1024;
        int height = 768;
        int depth = 24;
    };
    // A rectangle in screen pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    XServer() : XServer(Screen{}) {}
    explicit XServer(const Screen& screen);
    // The X server of a compositor (Xwayland) at ":N", which its window
    // manager runs: keys go to the window it made active, and the server is
    // left running.
    explicit XServer(const std::string& runningDisplay);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for the game's DISPLAY.
    const std::string& displayName() const { return name; }

    // The server goes away at once, as one that crashes or is killed does,
    // without a word to its clients. The harness lets go of it first;
    // nothing more can be asked of it afterwards. Only for a server the
    // harness started.
    void vanish();

    // Waits until the game's window (the viewable window named after the
    // game, at any depth) has been mapped.
    bool waitForWindow(std::chrono::milliseconds timeout);
    // The title a window manager shows: _NET_WM_NAME, or else WM_NAME, in
    // UTF-8.
    std::string windowTitle();
    // The title as a window manager reads it: _NET_WM_NAME, UTF-8.
    std::string netWmName();
    // WM_NAME in UTF-8, from whichever encoding its type says.
    std::string wmName();
    // Starts counting how often the game sets its window's WM_NAME, and
    // tells how often it did since.
    void countTitleChanges();
    int titleChanges();

    // A real key press and release through the XTest extension. A key
    // pressed again right after its release would look to the game like the
    // keyboard's own auto-repeat, which it drops, so the press waits a few
    // milliseconds if need be.
    void pressKey(const char* keysymName);
    // Presses one after another, handled by the game in this order.
    void pressKeys(const std::vector<const char*>& keysymNames);
    // A key held down until released.
    void holdKey(const char* keysymName);
    void releaseKey(const char* keysymName);

    // What a window manager's close button does: WM_DELETE_WINDOW.
    void closeWindow();
    // The pointer moved as the player moves it, and a click of its first
    // button where it is.
    void movePointer(int x, int y);
    void click();

    // The colour at a window pixel.
    Rgb pixel(int x, int y);
    // The whole game window at once, so that everything in it comes from
    // the same frame. A compositor's X server keeps no picture of the
    // screen, only of each window: there the window itself is read.
    WindowImage grab();

    // Where the game's window lies on the screen; all 0 without one.
    Area windowArea();
    Area screenArea();
    // The colour each pixel value of the game's window shows, as the
    // window's colormap holds it: on a screen of palette entries, what each
    // entry shows. Empty without a window.
    std::vector<Rgb> windowColors();
    // A rectangle of the screen at once, as the server holds it.
    ScreenPicture grabArea(const Area& area);
    // The same once it holds still: for a game held still between frames,
    // after the server has drawn all it was sent.
    ScreenPicture grabStillArea(const Area& area);
    // Whether the pointer, moved into the game window, shows no pixel.
    bool pointerHidden();
    // Whether the pointer, sent to a corner of the screen outside the game
    // window, is held inside it; it is brought back into the window.
    bool pointerHeldInWindow();

  private:
    using Clock = std::chrono::steady_clock;

    void letGo();
    Window gameWindow();
    struct Origin {
        int x, y;
    };
    Origin windowOrigin();
    void bringPointerToWindow();
    struct Point {
        int x, y;
    };
    Point pointer();

    KeyCode keyCode(const char* keysymName);

    std::string name;
    pid_t serverPid = -1;
    Display* display = nullptr;
    std::map<KeyCode, Clock::time_point> lastRelease;
    std::unique_ptr<ScreenReader> reader;
};
