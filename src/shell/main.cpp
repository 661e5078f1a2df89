// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>

#include "platform/board_submission.h"
#include "platform/exit_status.h"
#include "shell/command_line.h"
#include "shell/session.h"

// Answers --help and --version, and sends a recording to a board for
// --submit; otherwise plays, records or replays one game after another until
// the player quits, start-up fails or the replay ends.
int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv, stdout, stderr);
    if (line.answered) {
        return *line.answered;
    }
    if (line.submit) {
        return submitToBoard(*line.submit, stdout, stderr);
    }
    // Line by line, so a console or a pipe sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return gameExitStatus(playSession(line.play));
}
