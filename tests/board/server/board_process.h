// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A chromawell-board started as a real process on a free port of the loopback,
// with its board in `boardDatabase` (by default the file board.sqlite in the
// folder; a board there before is taken up again) and a page of one file in
// the folder; ended with SIGTERM when it goes, or by stop.
class BoardProcess {
  public:
    BoardProcess(const std::string& folder, const std::vector<std::string>& options = {},
                 const std::string& boardDatabase = "");
    ~BoardProcess();
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    // The port it serves on, 0 if it did not start.
    int port() const { return listening; }
    pid_t processId() const { return pid; }
    // Ends it with SIGTERM; its exit status, or -1 if it did not exit.
    int stop();
    // Ends it at once with SIGKILL, whatever it is doing.
    void kill();

    std::string database;
    std::string page;     // the text of index.html
    std::string serving;  // the line it printed once it listened

  private:
    pid_t pid = -1;
    int listening = 0;
};
