#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/window_image.h"

// A private Xvfb server for one test, with the few things a player does to
// the game window: press keys, close it, look at it. There is no window
// manager, so the window stays where the game put it: the classic SDL leaves
// it at the root's (0, 0), the SDL 2 layer centres it on the screen. Looks
// are taken at the window's own place, in window pixels.
class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for the game's DISPLAY.
    const std::string& displayName() const { return name; }

    // Waits until a top-level window has been mapped.
    bool waitForWindow(std::chrono::milliseconds timeout);
    std::string windowTitle();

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

    // The colour at a window pixel.
    Rgb pixel(int x, int y);
    // The whole game window at once, so that everything in it comes from
    // the same frame.
    WindowImage grab();

  private:
    using Clock = std::chrono::steady_clock;

    Window gameWindow();
    struct Origin {
        int x, y;
    };
    Origin windowOrigin();
    struct SharedImage;

    KeyCode keyCode(const char* keysymName);

    std::string name;
    pid_t serverPid = -1;
    Display* display = nullptr;
    std::map<KeyCode, Clock::time_point> lastRelease;
    std::unique_ptr<SharedImage> shared;  // made at the first look
    std::vector<char> lastPixels;         // as the server sent them
    WindowImage lastImage;
};
