// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/verification.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "board/recording_check.h"
#include "platform/write_all.h"

namespace {

// A verdict lists a few words a game: more than this is no verdict.
constexpr std::size_t longestVerdict = 16 << 20;

// In the child: nothing of the server's is kept open but the verdict's pipe,
// the game's console lines go nowhere, and a replay that spins is stopped by
// the kernel should the parent be gone.
[[noreturn]] void judgeInChild(const std::string& bytes, const VerificationLimits& limits,
                               int verdictPipe) {
    dup2(verdictPipe, 3);
    close_range(4, ~0U, 0);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    const rlim_t seconds = static_cast<rlim_t>(limits.time.count() / 1000 + 2);
    const rlimit cpu{seconds, seconds};
    setrlimit(RLIMIT_CPU, &cpu);
    writeAll(3, verdictText(checkRecordingHere(bytes, limits.frames)));
    _exit(0);
}

// Reads the child's verdict until it closes the pipe; nullopt if the
// deadline passes first.
std::optional<std::string> readUntil(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return std::nullopt;
        }
        if (ready < 0) {
            return text;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || text.size() > longestVerdict) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

Verdict refusal(const std::string& reason) {
    Verdict verdict;
    verdict.refusal = reason;
    return verdict;
}

}  // namespace

Verdict verifyRecording(const std::string& bytes, const VerificationLimits& limits) {
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return refusal("the board cannot replay now: no pipe to its replay");
    }
    const pid_t child = fork();
    if (child == 0) {
        judgeInChild(bytes, limits, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return refusal("the board cannot replay now: no process for its replay");
    }
    const std::optional<std::string> text = readUntil(pipeEnds[0], deadline);
    close(pipeEnds[0]);
    if (!text) {
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!text) {
        return refusal("the replay took longer than the board allows: " +
                       std::to_string(limits.time.count()) + " ms");
    }
    const std::optional<Verdict> verdict = readVerdict(*text);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !verdict) {
        return refusal("the replay of the recording failed");
    }
    return *verdict;
}
