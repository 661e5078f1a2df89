// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/reference_frames.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "e2e/support/game_process.h"
#include "e2e/support/picture_hash.h"
#include "support/scratch_dir.h"

namespace {

// Far longer than a headless replay of the few thousand frames a test records.
constexpr std::chrono::minutes replayTimeout{3};

// Reads lines of a decimal frame number and a hexadecimal hash. Reading stops at the first
// malformed line or gap in the numbers, so frames 1, 2 and 4 give two pictures, and pictures[n -
// 1] always belongs to frame n. A file that cannot be opened gives none.
std::vector<uint64_t> readPictures(const std::string& path) {
    std::ifstream in(path);
    std::vector<uint64_t> pictures;
    std::size_t frame = 0;
    uint64_t picture = 0;
    // The stream goes back to decimal after each hash; otherwise frame number 10 would be read as
    // 16 and end the loop.
    while (in >> frame >> std::hex >> picture >> std::dec && frame == pictures.size() + 1) {
        pictures.push_back(picture);
    }
    return pictures;
}

}  // namespace

std::optional<ReferenceFrames> ReferenceFrames::of(const std::string& recording,
                                                   std::string& problem,
                                                   const std::vector<std::string>& options) {
    ScratchDir work;
    std::vector<std::string> arguments = {recording, work.file("pictures.txt")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    GameProcess program(work.path(), {}, CHROMAWELL_FRAME_PICTURES, arguments);
    const auto status = program.waitForExit(replayTimeout);
    // An empty status also differs from 0, so a program that was killed or ran out of time takes
    // this branch too, and the message tells the two cases apart.
    if (status != 0) {
        problem = std::string("chromawell_frame_pictures ") +
                  (status ? "ended with status " + std::to_string(*status)
                          : "was killed, or took too long") +
                  ":\n" + program.errors();
        return std::nullopt;
    }
    ReferenceFrames frames;
    frames.pictures = readPictures(work.file("pictures.txt"));
    return frames;
}

std::optional<std::size_t> ReferenceFrames::find(uint64_t picture, std::size_t from) const {
    // Takes the earliest match, so a picture that several frames share leaves the later ones open
    // for the next looks. A `from` of 0 is raised to 1, since frame - 1 would wrap around.
    for (std::size_t frame = std::max<std::size_t>(from, 1); frame <= pictures.size(); ++frame) {
        if (pictures[frame - 1] == picture) {
            return frame;
        }
    }
    return std::nullopt;
}

FramesInOrder::FramesInOrder(const ReferenceFrames& reference, bool eachLookLater)
    : reference(reference), eachLookLater(eachLookLater) {}

std::optional<std::size_t> FramesInOrder::see(const WindowImage& picture) {
    return seeHash(pictureHash(picture));
}

std::optional<std::size_t> FramesInOrder::seeHash(uint64_t hash) {
    ++looks;
    const std::size_t last = seen.empty() ? 0 : seen.back();
    // After frame 5, the search starts at 5 again, or at 6 when each look is known to be later.
    // Before any match it starts at 1 either way.
    const std::size_t from = eachLookLater || seen.empty() ? last + 1 : last;
    const auto frame = reference.find(hash, from);
    if (frame) {
        // A look without a match adds nothing, so the next one searches from the same frame as
        // this one did.
        seen.push_back(*frame);
    } else if (firstMismatch.empty()) {
        // The search from `from` on has just failed, so whatever a search from frame 1 finds is an
        // earlier frame: the picture is known but out of order.
        const auto anywhere = reference.find(hash);
        std::ostringstream text;
        text << "look " << looks << " shows none of frames " << from << " to " << reference.count()
             << ", "
             << (anywhere ? "only the earlier frame " + std::to_string(*anywhere)
                          : std::string("nor any earlier one"));
        firstMismatch = text.str();
    }
    return frame;
}

bool FramesInOrder::sawNear(std::size_t frame, std::size_t within) const {
    for (std::size_t shown : seen) {
        // Both sides add and neither subtracts, because the numbers are unsigned: with frame 3 and
        // within 5, frame - within would wrap around.
        if (shown + within >= frame && shown <= frame + within) {
            return true;
        }
    }
    return false;
}
