// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/recording_check.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "board/replay_watch.h"
#include "shell/session.h"

namespace {

// Standard error, where the replay says what is wrong with a recording, led
// into a file for as long as the catcher lives.
class ReplayLines {
  public:
    // Without a temporary file, standard error stays where it was and first() returns nothing,
    // which leaves the caller to word the refusal.
    ReplayLines() : file(std::tmpfile()) {
        // Text still buffered belongs to the old target, so it goes out before the descriptor
        // changes.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        if (file != nullptr) {
            dup2(fileno(file), STDERR_FILENO);
        }
    }
    ~ReplayLines() {
        restore();
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    ReplayLines(const ReplayLines&) = delete;
    ReplayLines& operator=(const ReplayLines&) = delete;

    // The first line the replay wrote about the recording, without the
    // game's name and the recording's that lead it.
    std::string first() {
        // Restoring also flushes the replay's last lines into the file, so the search below finds
        // them.
        restore();
        if (file == nullptr) {
            return {};
        }
        std::rewind(file);
        // The name has to be the one given to openStream. A line "chromawell: the recording sent:
        // bad frame" comes back as "bad frame"; lines without the lead are passed over.
        const std::string lead = std::string("chromawell: ") + sentRecordingName + ": ";
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            std::string text(line);
            if (text.rfind(lead, 0) == 0) {
                text = text.substr(lead.size());
                while (!text.empty() && text.back() == '\n') {
                    text.pop_back();
                }
                return text;
            }
        }
        return {};
    }

  private:
    // Called by both first() and the destructor: saved turns -1 after the first run, so the
    // descriptor is put back and closed once.
    void restore() {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
        }
    }

    std::FILE* file;
    int saved = -1;
};

std::string versionProblem(const RecordingHeader& header) {
    if (header.gameVersion == CHROMAWELL_VERSION) {
        return {};
    }
    return "a recording of chromawell " + header.gameVersion +
           ", but the board replays chromawell " + CHROMAWELL_VERSION;
}

}  // namespace

Verdict checkRecordingHere(const std::string& bytes, uint64_t frameLimit) {
    Verdict verdict;
    if (bytes.empty()) {
        verdict.refusal = "the recording is empty";
        return verdict;
    }
    // The stream reads the caller's bytes in place, so they must stay as they are until the replay
    // is over. Mode "rb" writes nothing, which is why the const can be cast away.
    std::FILE* stream = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (stream == nullptr) {
        verdict.refusal = "the recording could not be read";
        return verdict;
    }
    std::string problem;
    const std::unique_ptr<RecordingPlayer> player =
        RecordingPlayer::openStream(stream, sentRecordingName, false, problem);
    if (!player) {
        verdict.refusal = problem;
        return verdict;
    }
    verdict.refusal = versionProblem(player->header());
    if (verdict.refused()) {
        return verdict;
    }
    ReplayWatch watch(*player, frameLimit);
    ReplayLines lines;
    // takeGameFrames counts from its previous call, so it is called once for each ended game: ends
    // at frames 900 and 1500 give 900 and 600.
    replayRecording(*player, watch, true, [&](const EndedGame& game) {
        verdict.games.push_back({game.lost, game.points, watch.takeGameFrames()});
    });
    // Tested first, because past the limit the watch itself reports the replay exhausted. With a
    // limit of 1000000, frame 1000001 sets it off.
    if (watch.overLimit()) {
        verdict.refusal = "the recording is longer than the board replays: more than " +
                          std::to_string(frameLimit) + " frames";
    } else if (player->failed() || player->cutShort()) {
        verdict.refusal = lines.first();
        if (verdict.refusal.empty()) {
            verdict.refusal = "the replay does not play the recording through";
        }
    } else if (!watch.pace().slowed().empty()) {
        verdict.refusal = watch.pace().slowed();
    } else if (verdict.games.empty()) {
        verdict.refusal = "the recording holds no game that ended: none was lost or quit";
    }
    if (verdict.refused()) {
        // Games that ended before the trouble were already collected; a refused verdict carries
        // none.
        verdict.games.clear();
    }
    return verdict;
}
