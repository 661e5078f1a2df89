// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/board_submission.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/desktop/board_answer.h"
#include "platform/desktop/board_post.h"

namespace {

// The recording's bytes, or false with the reason in `problem`.
bool readRecording(const std::string& file, std::string& bytes, std::string& problem) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        problem = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    // The size is tested before each append, so reading stops soon after the limit is passed: at
    // most one buffer of 65536 bytes beyond it is kept. A file of exactly submittedRecordingBytes
    // is still accepted.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0 &&
           bytes.size() <= static_cast<std::size_t>(submittedRecordingBytes)) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(in) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(in);
    if (failed) {
        problem = std::strerror(error);
    } else if (bytes.size() > static_cast<std::size_t>(submittedRecordingBytes)) {
        problem = "larger than any recording sent to a board: at most " +
                  std::to_string(submittedRecordingBytes) + " bytes";
    } else if (bytes.empty()) {
        problem = "the recording is empty";
    }
    // An empty problem is the sign of success, so the caller must pass the string in empty.
    return problem.empty();
}

// The name of the user the game runs as, which the board shows unless the
// player gives another; empty if the system has none.
std::string loginName() {
    // getpwuid returns a record in storage that later calls may overwrite; the name is copied into
    // the returned string at once.
    const passwd* user = getpwuid(geteuid());
    return user != nullptr && user->pw_name != nullptr ? user->pw_name : "";
}

}  // namespace

int submitToBoard(const BoardSubmission& submission, std::FILE* out, std::FILE* err) {
    // The login name stands in only when no name was given. A name given as an empty string stays
    // empty and ends in the error below, before the file is read or the board contacted.
    const std::string name = submission.name ? *submission.name : loginName();
    if (name.empty()) {
        std::fputs("chromawell: no login name to show on the board: give one with --name\n", err);
        return 2;
    }
    std::string recording;
    std::string problem;
    if (!readRecording(submission.file, recording, problem)) {
        std::fprintf(err, "chromawell: %s: %s\n", submission.file.c_str(), problem.c_str());
        return recordingRefused;
    }
    const BoardReply reply = postRecording(submission.board, name, recording);
    // Without an answer there is no status or body to interpret, so readBoardAnswer is called only
    // past this point.
    if (!reply.reached) {
        std::fprintf(err, "chromawell: %s: %s\n", submission.board.c_str(), reply.problem.c_str());
        return boardUnreachable;
    }
    const BoardVerdict verdict = readBoardAnswer(reply.status, reply.body);
    for (const std::string& game : verdict.games) {
        std::fprintf(out, "%s\n", game.c_str());
    }
    if (verdict.status != 0) {
        // The message names what the player has to look at: the recording's file when it was
        // refused, otherwise the board's address.
        const std::string& about =
            verdict.status == recordingRefused ? submission.file : submission.board;
        std::fprintf(err, "chromawell: %s: %s\n", about.c_str(), verdict.problem.c_str());
    }
    return verdict.status;
}
