#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// A private Xvfb server for one test, with the few things a player does to
// the game window: press keys, close it, look at it. Without a window
// manager the game window sits at the root's (0, 0), so screen pixels are
// window pixels.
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

    // A real key press and release through the XTest extension.
    void pressKey(const char* keysymName);

    // What a window manager's close button does: WM_DELETE_WINDOW.
    void closeWindow();

    // The colour at a screen pixel.
    Rgb pixel(int x, int y);

  private:
    Window gameWindow();

    std::string name;
    pid_t serverPid = -1;
    Display* display = nullptr;
};
