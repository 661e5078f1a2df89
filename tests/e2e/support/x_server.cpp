#include "e2e/support/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};
constexpr std::chrono::seconds startTimeout{10};
// A release and the next press of the same key less than 2 ms apart, by the
// server's clock, look to the game like the keyboard's own auto-repeat, and
// it drops both.
constexpr std::chrono::milliseconds repeatWindow{4};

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

// The game may replace or close its window between the harness finding it
// and asking about it. The request then fails with BadWindow and is answered
// as if there were no window; any other error is the harness's own fault.
int ignoreVanishedWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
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

// Shared memory spares copying the whole window through the socket at every
// look, which lets a test look often enough to see every frame.
struct XServer::SharedImage {
    explicit SharedImage(Display* display) : display(display) {
        const int screen = DefaultScreen(display);
        image =
            XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &segment, WindowImage::size, WindowImage::size);
        // Depth 24 is kept as 32-bit pixels, red in the third byte, green in
        // the second, blue in the first.
        if (image == nullptr || image->bits_per_pixel != 32 || image->byte_order != LSBFirst) {
            throw std::runtime_error("the X server's pixels are not 32-bit");
        }
        segment.shmid =
            shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        XShmAttach(display, &segment);
        XSync(display, False);
        // Gone as soon as both sides have let go of it.
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }

    ~SharedImage() {
        XShmDetach(display, &segment);
        XDestroyImage(image);
        shmdt(segment.shmaddr);
    }

    Display* display;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
};

XServer::XServer() : name(":" + std::to_string(freeDisplayNumber())) {
    keepPaceOnABusyMachine();
    XSetErrorHandler(ignoreVanishedWindow);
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
    shared.reset();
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

XServer::Origin XServer::windowOrigin() {
    XWindowAttributes attributes;
    const Window window = gameWindow();
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) {
        return Origin{0, 0};
    }
    return Origin{attributes.x, attributes.y};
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

KeyCode XServer::keyCode(const char* keysymName) {
    return XKeysymToKeycode(display, XStringToKeysym(keysymName));
}

void XServer::pressKey(const char* keysymName) {
    const KeyCode code = keyCode(keysymName);
    const auto last = lastRelease.find(code);
    if (last != lastRelease.end()) {
        std::this_thread::sleep_until(last->second + repeatWindow);
    }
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

Rgb XServer::pixel(int x, int y) {
    const Origin origin = windowOrigin();
    XImage* image = XGetImage(display, DefaultRootWindow(display), origin.x + x, origin.y + y, 1, 1,
                              AllPlanes, ZPixmap);
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return windowColor(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                       static_cast<uint8_t>(value));
}

WindowImage XServer::grab() {
    if (!shared) {
        shared = std::make_unique<SharedImage>(display);
    }
    const XImage* image = shared->image;
    const Origin origin = windowOrigin();
    XShmGetImage(display, DefaultRootWindow(display), shared->image, origin.x, origin.y, AllPlanes);
    // Most looks come between two frames: nothing to convert again.
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    if (lastPixels.size() == bytes && std::memcmp(lastPixels.data(), image->data, bytes) == 0) {
        return lastImage;
    }
    lastPixels.assign(image->data, image->data + bytes);
    for (int y = 0; y < WindowImage::size; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < WindowImage::size; ++x) {
            lastImage.set(x, y, windowColor(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
        }
    }
    return lastImage;
}
