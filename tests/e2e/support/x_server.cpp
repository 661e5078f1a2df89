#include "e2e/support/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};
constexpr std::chrono::seconds startTimeout{10};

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

pid_t startXvfb(const std::string& name) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace

XServer::XServer() : name(":" + std::to_string(freeDisplayNumber())) {
    serverPid = startXvfb(name);
    const auto deadline = Clock::now() + startTimeout;
    while ((display = XOpenDisplay(name.c_str())) == nullptr) {
        if (Clock::now() > deadline) {
            kill(serverPid, SIGKILL);
            waitpid(serverPid, nullptr, 0);
            throw std::runtime_error("Xvfb did not start on " + name);
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

XServer::~XServer() {
    XCloseDisplay(display);
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
}

Window XServer::gameWindow() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
        }
        XFree(children);
    }
    return found;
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
    char* title = nullptr;
    std::string result;
    if (XFetchName(display, gameWindow(), &title) && title != nullptr) {
        result = title;
        XFree(title);
    }
    return result;
}

void XServer::pressKey(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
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

Rgb XServer::pixel(int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
               static_cast<uint8_t>(value)};
}
