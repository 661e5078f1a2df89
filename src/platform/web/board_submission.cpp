// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/board_submission.h"

// The page sends its games through the browser; the game in it never does.
int submitToBoard(const BoardSubmission&, std::FILE*, std::FILE* err) {
    std::fputs("chromawell: --submit: the page sends its games to the board itself\n", err);
    return 2;
}
