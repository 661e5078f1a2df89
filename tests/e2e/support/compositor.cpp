// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto startTimeout = 20s;
constexpr auto endTimeout = 5s;
// Looks 100 ms apart that find the desktop unchanged, once it has faded in.
constexpr int steadyLooks = 3;
// The host's screen reaches this far beyond the output, so that the pointer
// can leave it and come back: the compositor follows it only once it has
// come in.
constexpr int margin = 64;
// The compositor takes each move of its pointer in before the next.
constexpr auto pointerStep = 200ms;

std::string socketName() {
    static int count = 0;
    return "chromawell-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

// Weston in a process group of its own, so that Xwayland and the shell's
// clients, which it starts, end with it. The idle time of 0 keeps it from
// fading the output out in a long test.
pid_t startWeston(const std::string& hostDisplay, const ScratchDir& runtime, int width,
                  int height) {
    const std::vector<std::string> arguments = {"weston",
                                                "--backend=x11-backend.so",
                                                "--xwayland",
                                                "--use-pixman",
                                                "--no-config",
                                                "--idle-time=0",
                                                "--socket=" + socketName(),
                                                "--width=" + std::to_string(width),
                                                "--height=" + std::to_string(height),
                                                "--log=" + runtime.file("weston.log")};
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        setenv("DISPLAY", hostDisplay.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp("weston", argv.data());
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

void endGroup(pid_t group) {
    kill(-group, SIGTERM);
    const auto deadline = Clock::now() + endTimeout;
    while (waitpid(group, nullptr, WNOHANG) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    kill(-group, SIGKILL);
    waitpid(group, nullptr, WNOHANG);
}

}  // namespace

Compositor::Compositor(int width, int height)
    : output{0, 0, width, height}, host(XServer::Screen{width + margin, height + margin, 24}) {
    group = startWeston(host.displayName(), runtime, width, height);
    static const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch found;
    const auto deadline = Clock::now() + startTimeout;
    std::string text;
    while (!std::regex_search(text = log(), found, listening) && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    if (found.empty()) {
        endGroup(group);
        throw std::runtime_error("weston did not start its Xwayland:\n" + text);
    }
    xwayland = found[1];
    waitForTheDesktop();
    parkThePointer();
}

// The shell fades the desktop in once it is up; pictures of the output are
// taken once it shows the panel in its colours.
void Compositor::waitForTheDesktop() {
    const XServer::Area corner{0, 0, 1, 1};
    uint32_t before = host.grabArea(corner).raw(0, 0);
    int unchanged = 0;
    const auto deadline = Clock::now() + startTimeout;
    while (unchanged < steadyLooks && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        const uint32_t now = host.grabArea(corner).raw(0, 0);
        unchanged = now == before && now != 0 ? unchanged + 1 : 0;
        before = now;
    }
}

Compositor::~Compositor() {
    endGroup(group);
}

GameProcess::Environment Compositor::clientEnvironment() const {
    return {{"DISPLAY", xwayland},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR", runtime.path()},
            {"SDL_VIDEODRIVER", "x11"}};
}

ScreenPicture Compositor::outputPicture() {
    return host.grabStillArea(output);
}

// Out of the output and back in: the compositor's pointer appears where it
// came in, in a corner where it covers no window of the tests.
void Compositor::parkThePointer() {
    host.movePointer(output.width + margin / 2, output.height + margin / 2);
    std::this_thread::sleep_for(pointerStep);
    host.movePointer(output.width - 2, output.height - 2);
    std::this_thread::sleep_for(pointerStep);
}

// The second move lands on whatever is under the pointer by then, should
// the window under it have been placed since the first.
void Compositor::click(int x, int y) {
    host.movePointer(x - 1, y);
    std::this_thread::sleep_for(pointerStep);
    host.movePointer(x, y);
    std::this_thread::sleep_for(pointerStep);
    host.click();
    std::this_thread::sleep_for(pointerStep);
    parkThePointer();
}

std::string Compositor::log() const {
    std::ifstream in(runtime.file("weston.log"));
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
