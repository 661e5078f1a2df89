// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/x_server.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "e2e/support/window_names.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};
constexpr std::chrono::seconds startTimeout{10};
// A release and the next press of the same key less than 2 ms apart, by the
// server's clock, look to the game like the keyboard's own auto-repeat, and
// it drops both.
constexpr std::chrono::milliseconds repeatWindow{4};
const char* const gameName = "chromawell";

// A display number no other server here uses: free of a lock file, and
// spread by process id so parallel test programs do not collide.
int freeDisplayNumber() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int number = 200 + (getpid() + attempt * 7) % 700;
        if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) != 0) {
            return number;
        }
    }
    throw std::runtime_error("no free X display number");
}

// The tests watch the game frame by frame and answer within a frame; on a
// machine busy with other work they, the server and the game (which inherit
// it) go first. Best effort: only root may raise a priority.
void keepPaceOnABusyMachine() {
    constexpr int raisedNice = -10;
    setpriority(PRIO_PROCESS, 0, raisedNice);
}

// The game may replace, unmap or close its window between the harness
// finding it and asking about it. The request then fails with BadWindow, or
// BadMatch when it reads an unmapped window, and is answered as if there
// were no window; any other error is the harness's own fault.
int ignoreVanishedWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadMatch) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

pid_t startXvfb(const std::string& name, const XServer::Screen& screen) {
    const std::string geometry = std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + "x" + std::to_string(screen.depth);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

Display* connectWithin(const std::string& name, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Display* display = nullptr;
    while ((display = XOpenDisplay(name.c_str())) == nullptr && Clock::now() < deadline) {
        std::this_thread::sleep_for(pollInterval);
    }
    return display;
}

bool contains(const XServer::Area& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

// The children of a window that are on screen, bottom to top.
std::vector<Window> viewableChildren(Display* display, Window parent) {
    Window root = 0, itsParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> viewable;
    if (!XQueryTree(display, parent, &root, &itsParent, &children, &count)) {
        return viewable;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            viewable.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return viewable;
}

// By the name window managers of today show, or else the older one in
// whatever encoding it is.
std::string titleOf(Display* display, Window window) {
    const std::string name = netWmNameOf(display, window);
    return name.empty() ? wmNameOf(display, window) : name;
}

bool bearsTheGamesName(Display* display, Window window) {
    return titleOf(display, window).rfind(gameName, 0) == 0;
}

}  // namespace

XServer::XServer(const Screen& screen) : name(":" + std::to_string(freeDisplayNumber())) {
    keepPaceOnABusyMachine();
    XSetErrorHandler(ignoreVanishedWindow);
    serverPid = startXvfb(name, screen);
    display = connectWithin(name, startTimeout);
    if (display == nullptr) {
        kill(serverPid, SIGKILL);
        waitpid(serverPid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start on " + name);
    }
    reader = std::make_unique<ScreenReader>(display);
}

XServer::XServer(const std::string& runningDisplay) : name(runningDisplay) {
    keepPaceOnABusyMachine();
    XSetErrorHandler(ignoreVanishedWindow);
    display = connectWithin(name, startTimeout);
    if (display == nullptr) {
        throw std::runtime_error("no X server answers on " + name);
    }
    reader = std::make_unique<ScreenReader>(display);
}

XServer::~XServer() {
    letGo();
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
    }
}

// Xlib ends the whole test program when a connection it still holds loses
// its server.
void XServer::vanish() {
    letGo();
    kill(serverPid, SIGKILL);
    waitpid(serverPid, nullptr, 0);
    serverPid = -1;
}

void XServer::letGo() {
    reader.reset();
    if (display != nullptr) {
        XCloseDisplay(display);
        display = nullptr;
    }
}

// Under a window manager the game's window sits in a frame of the manager's,
// and in full screen the classic SDL puts a window of its own over it: the
// game's is the topmost viewable window that bears its name, looked for
// level by level.
Window XServer::gameWindow() {
    std::vector<Window> level{DefaultRootWindow(display)};
    while (!level.empty()) {
        std::vector<Window> below;
        for (const Window parent : level) {
            const std::vector<Window> children = viewableChildren(display, parent);
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                if (bearsTheGamesName(display, *child)) {
                    return *child;
                }
            }
            below.insert(below.end(), children.begin(), children.end());
        }
        level = below;
    }
    return 0;
}

XServer::Origin XServer::windowOrigin() {
    const Area area = windowArea();
    return Origin{area.x, area.y};
}

XServer::Area XServer::windowArea() {
    const Window window = gameWindow();
    XWindowAttributes attributes;
    Window child = 0;
    Area area;
    if (window != 0 && XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y,
                              &child)) {
        area.width = attributes.width;
        area.height = attributes.height;
    }
    return area;
}

XServer::Area XServer::screenArea() {
    const int screen = DefaultScreen(display);
    return Area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool XServer::waitForWindow(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (gameWindow() == 0) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

std::string XServer::windowTitle() {
    return titleOf(display, gameWindow());
}

std::string XServer::netWmName() {
    return netWmNameOf(display, gameWindow());
}

std::string XServer::wmName() {
    return wmNameOf(display, gameWindow());
}

void XServer::countTitleChanges() {
    titleChanges();
    XSelectInput(display, gameWindow(), PropertyChangeMask);
    XSync(display, False);
}

int XServer::titleChanges() {
    int changes = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        changes += event.type == PropertyNotify && event.xproperty.atom == XA_WM_NAME;
    }
    return changes;
}

KeyCode XServer::keyCode(const char* keysymName) {
    return XKeysymToKeycode(display, XStringToKeysym(keysymName));
}

// Without a window manager the keyboard follows the pointer, which may lie
// outside the game's window: the screen's centre beside a window at the
// corner, or where full screen left it. It is moved into the window first.
// A compositor's window manager gives the keys to the window it made active.
void XServer::bringPointerToWindow() {
    if (serverPid <= 0) {
        return;
    }
    const Area area = windowArea();
    const Point at = pointer();
    if (area.width > 0 && !contains(area, at.x, at.y)) {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, area.x + area.width / 2,
                     area.y + area.height / 2);
    }
}

XServer::Point XServer::pointer() {
    Window root = 0, child = 0;
    Point at{0, 0};
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &at.x, &at.y, &windowX,
                  &windowY, &buttons);
    return at;
}

void XServer::pressKey(const char* keysymName) {
    const KeyCode code = keyCode(keysymName);
    const auto last = lastRelease.find(code);
    if (last != lastRelease.end()) {
        std::this_thread::sleep_until(last->second + repeatWindow);
    }
    bringPointerToWindow();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    lastRelease[code] = Clock::now();
}

void XServer::pressKeys(const std::vector<const char*>& keysymNames) {
    for (const char* name : keysymNames) {
        pressKey(name);
    }
}

void XServer::holdKey(const char* keysymName) {
    bringPointerToWindow();
    XTestFakeKeyEvent(display, keyCode(keysymName), True, CurrentTime);
    XSync(display, False);
}

void XServer::releaseKey(const char* keysymName) {
    const KeyCode code = keyCode(keysymName);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    lastRelease[code] = Clock::now();
}

void XServer::closeWindow() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gameWindow();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
}

void XServer::movePointer(int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void XServer::click() {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

Rgb XServer::pixel(int x, int y) {
    const Origin origin = windowOrigin();
    return reader->pixel(DefaultRootWindow(display), origin.x + x, origin.y + y);
}

WindowImage XServer::grab() {
    if (serverPid <= 0) {
        return reader->windowImage(gameWindow(), 0, 0);
    }
    const Origin origin = windowOrigin();
    return reader->windowImage(DefaultRootWindow(display), origin.x, origin.y);
}

std::vector<Rgb> XServer::windowColors() {
    const Window window = gameWindow();
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.colormap == None) {
        return {};
    }
    std::vector<XColor> entries(static_cast<std::size_t>(attributes.visual->map_entries));
    for (std::size_t value = 0; value < entries.size(); ++value) {
        entries[value].pixel = value;
    }
    XQueryColors(display, attributes.colormap, entries.data(), static_cast<int>(entries.size()));
    std::vector<Rgb> colors;
    for (const XColor& entry : entries) {
        colors.push_back({static_cast<uint8_t>(entry.red >> 8),
                          static_cast<uint8_t>(entry.green >> 8),
                          static_cast<uint8_t>(entry.blue >> 8)});
    }
    return colors;
}

ScreenPicture XServer::grabArea(const Area& area) {
    return reader->picture(DefaultRootWindow(display), area.x, area.y, area.width, area.height);
}

ScreenPicture XServer::grabStillArea(const Area& area) {
    return reader->stillPicture(DefaultRootWindow(display), area.x, area.y, area.width,
                                area.height);
}

bool XServer::pointerHidden() {
    bringPointerToWindow();
    XSync(display, False);
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (cursor == nullptr) {
        return false;
    }
    bool hidden = true;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        hidden = hidden && (cursor->pixels[i] >> 24) == 0;
    }
    XFree(cursor);
    return hidden;
}

bool XServer::pointerHeldInWindow() {
    const Area window = windowArea();
    const Area screen = screenArea();
    const Point corner =
        contains(window, 0, 0) ? Point{screen.width - 1, screen.height - 1} : Point{0, 0};
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, corner.x, corner.y);
    XSync(display, False);
    const Point at = pointer();
    bringPointerToWindow();
    XSync(display, False);
    return at.x != corner.x || at.y != corner.y;
}
