// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds pollInterval{20};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The text is looked for before the clock is read, so even a zero timeout checks the file once.
// Each round reads the whole file again, so text that arrives in pieces is found once it is
// complete.
bool waitFor(const std::string& path, const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (readFile(path).find(text) != std::string::npos) {
            return true;
        }
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

// After dup2 the target descriptor refers to the open file by itself, so closing fd leaves the
// redirection in place, and execv carries it over into the game.
void redirect(int target, const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, target);
    close(fd);
}

// Runs in the forked child and must not return, or a second copy of the test program would carry
// on from the constructor. Failures leave through _exit, which skips the exit handlers and the
// buffered output copied from the parent.
[[noreturn]] void runGame(const std::string& workDir, const GameProcess::Environment& environment,
                          const std::string& binary, const std::vector<std::string>& arguments,
                          const ScratchDir& console) {
    if (chdir(workDir.c_str()) != 0) {
        _exit(127);
    }
    redirect(STDIN_FILENO, "/dev/null");
    redirect(STDOUT_FILENO, console.file("stdout.txt"));
    redirect(STDERR_FILENO, console.file("stderr.txt"));
    for (const auto& [name, value] : environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    // execv wants pointers to non-const char, hence the casts. The array only borrows the strings,
    // starts with the binary's path as argv[0] and must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The directory has changed by now, so a relative binary path is resolved from workDir. execv
    // comes back only on failure, which the parent then sees as exit status 127.
    execv(binary.c_str(), argv.data());
    _exit(127);
}

}  // namespace

const std::string& gameBinary() {
    // Worked out on the first call and kept, so later changes to the variable have no effect. A
    // variable that is set but empty counts as unset.
    static const std::string binary = [] {
        const char* named = std::getenv("CHROMAWELL_GAME");
        return std::string(named && *named ? named : CHROMAWELL_BINARY);
    }();
    return binary;
}

GameProcess::Environment GameProcess::only(const Environment& variables) {
    Environment changes;
    // Every variable of the test is first marked for removal, then the given ones overwrite their
    // marks; the other order would unset them again. An entry "PATH=/bin" has its '=' at 4, so the
    // key is "PATH".
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        changes[entry.substr(0, entry.find('='))] = std::nullopt;
    }
    for (const auto& [name, value] : variables) {
        changes[name] = value;
    }
    return changes;
}

GameProcess::GameProcess(const std::string& workDir, const Environment& environment,
                         const std::string& binary, const std::vector<std::string>& arguments) {
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork the game");
    }
    // Only the child sees 0 here, and it never leaves runGame. The parent goes on with the child's
    // id in pid.
    if (pid == 0) {
        runGame(workDir, environment, binary, arguments, console);
    }
}

GameProcess::~GameProcess() {
    // running() collects a game that has ended by itself, so no signal goes to an id the system
    // may have given away. The blocking waitpid leaves no zombie and makes sure the game is gone
    // before the console directory is destroyed.
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::string GameProcess::output() const {
    return readFile(console.file("stdout.txt"));
}

std::string GameProcess::errors() const {
    return readFile(console.file("stderr.txt"));
}

bool GameProcess::waitForOutput(const std::string& text, std::chrono::milliseconds timeout) const {
    return waitFor(console.file("stdout.txt"), text, timeout);
}

bool GameProcess::waitForErrors(const std::string& text, std::chrono::milliseconds timeout) const {
    return waitFor(console.file("stderr.txt"), text, timeout);
}

// Also collects the exit: once status is set, the process is reaped and its id must not be waited
// for or signalled again.
bool GameProcess::running() {
    if (status || pid <= 0) {
        return false;
    }
    int raw = 0;
    // With WNOHANG, 0 means the child has not ended. A stopped child counts as running too, since
    // WUNTRACED is not asked for.
    if (waitpid(pid, &raw, WNOHANG) == 0) {
        return true;
    }
    // One number holds both endings: exit code 3 is stored as 3, death by SIGKILL as -9.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return false;
}

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            // The process was reaped just above, so the status is recorded by hand; running() then
            // answers false without another waitpid.
            status = -SIGKILL;
            return std::nullopt;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    if (*status < 0) {
        return std::nullopt;
    }
    return status;
}

void GameProcess::signal(int number) {
    if (running()) {
        kill(pid, number);
    }
}

// kill returns before the stop has necessarily taken effect, so this polls the process state until
// it reads T. It also returns if the game ends meanwhile.
void GameProcess::pause() {
    signal(SIGSTOP);
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    // The state follows the command name, which is in parentheses.
    while (running()) {
        const std::string fields = readFile(stat);
        // The command name may itself hold a ')', so the last one is sought: in "42 (a) b) T 1"
        // the state stands two characters after it.
        const auto name = fields.rfind(')');
        if (name == std::string::npos || fields.compare(name + 2, 1, "T") == 0) {
            return;
        }
        std::this_thread::yield();
    }
}

void GameProcess::resume() {
    signal(SIGCONT);
}

// The system call the thread waits in, or was stopped in, heads its syscall
// file.
bool GameProcess::asleep() const {
    // atol stops at the first space. A file that is empty or starts with a word gives 0, which
    // counts as not asleep.
    const long call = std::atol(readFile("/proc/" + std::to_string(pid) + "/syscall").c_str());
    return call == SYS_clock_nanosleep || call == SYS_nanosleep;
}

bool GameProcess::pauseBetweenFrames(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    do {
        pause();
        // Asked only after pause(), so the answer cannot go stale while the game is stopped. A
        // game that has ended gives true as well.
        if (asleep() || !running()) {
            return true;
        }
        resume();
        // Lets the game run on a little, so that the next stop catches it at another point.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < deadline);
    return false;
}

std::string GameProcess::mappedLibrary(const std::string& name) const {
    std::istringstream maps(readFile("/proc/" + std::to_string(pid) + "/maps"));
    std::string line;
    while (std::getline(maps, line)) {
        const auto path = line.find('/');
        const auto base = line.rfind('/');
        // Anonymous mappings have no slash and are passed over. For "libfoo", a line ending in
        // "/usr/lib/libfoo.so.1" matches after its last slash, and the path from its first slash
        // is returned.
        if (path != std::string::npos && line.compare(base + 1, name.size(), name) == 0) {
            return line.substr(path);
        }
    }
    return "";
}

std::chrono::nanoseconds GameProcess::cpuTime() const {
    clockid_t clock{};
    timespec used{};
    // The clock covers all threads of the process. If it cannot be had or read, the result is
    // zero.
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::chrono::nanoseconds::zero();
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}
