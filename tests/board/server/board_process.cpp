// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/server/board_process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "board/program_exec.h"

BoardProcess::BoardProcess(const std::string& folder, const std::vector<std::string>& options,
                           const std::string& boardDatabase)
    : database(boardDatabase.empty() ? folder + "/board.sqlite" : boardDatabase),
      page("<!doctype html><title>chromawell</title>\n") {
    const std::string web = folder + "/web";
    mkdir(web.c_str(), 0755);
    std::ofstream(web + "/index.html") << page;
    std::vector<std::string> arguments = {
        CHROMAWELL_BOARD_BINARY, "--port", "0", "--database", database, "--web", web};
    arguments.insert(arguments.end(), options.begin(), options.end());
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execProgram(arguments);
    }
    close(out[1]);
    // The server says where it listens once it does: the first line.
    std::FILE* said = fdopen(out[0], "r");
    char line[512] = {};
    if (said != nullptr && std::fgets(line, sizeof line, said) != nullptr) {
        serving = line;
        std::sscanf(line, "chromawell-board: serving http://127.0.0.1:%d/", &listening);
    }
    if (said != nullptr) {
        std::fclose(said);
    }
}

BoardProcess::~BoardProcess() {
    stop();
}

void BoardProcess::kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

int BoardProcess::stop() {
    if (pid <= 0) {
        return -1;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    const bool ended = waitpid(pid, &status, 0) == pid;
    pid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
