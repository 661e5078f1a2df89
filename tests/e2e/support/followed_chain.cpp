// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/followed_chain.h"

#include <regex>
#include <sstream>

namespace {

// Rows count from the top, so a lower stack gives a larger number. Any cell but '.' ends the
// search, an unreadable '?' included, and an empty well gives the row count, 20.
int stackTop(const std::vector<std::string>& well) {
    for (int row = 0; row < static_cast<int>(well.size()); ++row) {
        if (well[row].find_first_not_of('.') != std::string::npos) {
            return row;
        }
    }
    return static_cast<int>(well.size());
}

// Where the stack is, the view shows what the replayed frame has; a cell too
// covered by sparks to read matches anything.
bool showsFrame(const WindowView& view, const std::vector<std::string>& well,
                const ChainReplay::Frame& frame) {
    // The bar must agree as well, since two frames can have the same blocks and differ only in it.
    if (view.chainBarLit() != frame.chainBarLit) {
        return false;
    }
    for (int row = stackRows; row < WindowView::wellRows; ++row) {
        for (int column = 0; column < WindowView::wellColumns; ++column) {
            const char cell = well[row][column];
            // The comparison is case-sensitive, so a highlighted 'a' does not match a plain 'A'.
            if (cell != '?' && cell != frame.well[row][column]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool startsASweptChain(const WindowView& view) {
    // An empty well would pass this test with 20 >= 8; a block or '?' in row 7 fails it.
    return !view.fullHighlightedRows().empty() && !view.chainBarLit() &&
           stackTop(view.well()) >= stackRows;
}

// Members are initialised in the order the class declares them, so the replay can read the stored
// well; this-> picks the member over the parameter of the same name.
FollowedChain::FollowedChain(const WindowView& found)
    : found(found.well()), replayed(replayChain(this->found)) {}

std::optional<std::size_t> FollowedChain::see(const WindowView& view) {
    const auto well = view.well();
    // The search starts at the last frame matched, not after it, because several looks may catch
    // one frame. Among frames that look alike the earliest wins.
    for (std::size_t frame = lastFrame; frame < replayed.frames.size(); ++frame) {
        if (showsFrame(view, well, replayed.frames[frame])) {
            lastFrame = frame;
            // Looks that match frames 3, 3 and 5 leave two sightings, 3 keeping the time of its
            // first look.
            if (seen.empty() || seen.back().frame != frame) {
                seen.push_back({frame, Clock::now()});
            }
            return frame;
        }
    }
    // Later mismatches do not replace the first, and lastFrame stays put, so following can go on.
    if (firstMismatch.empty()) {
        firstMismatch = "after replayed frame " + std::to_string(lastFrame) +
                        " the window showed\n" + describe(view);
    }
    return std::nullopt;
}

// False may also mean that the frame went by between two looks.
bool FollowedChain::sawFrame(std::size_t frame) const {
    for (const Sighting& sighting : seen) {
        if (sighting.frame == frame) {
            return true;
        }
    }
    return false;
}

std::string FollowedChain::story() const {
    std::string text = "found:\n" + describe(found) + "replayed frames seen:";
    for (const Sighting& sighting : seen) {
        text += " " + std::to_string(sighting.frame);
    }
    text += "\nreplay of " + std::to_string(replayed.frames.size()) + " frames, " +
            std::to_string(replayed.points) + " points\n";
    for (std::size_t frame = 0; frame < replayed.frames.size(); ++frame) {
        const auto& shown = replayed.frames[frame];
        text += "frame " + std::to_string(frame) + (shown.sweeping ? " sweeping" : "") +
                (shown.partsFalling ? " falling" : "") + (shown.chainBarLit ? " chain" : "") +
                "\n" + describe(shown.well);
    }
    return text + firstMismatch;
}

std::vector<int> pointsLines(const std::string& output) {
    static const std::regex pointsLine("([0-9]+) points!");
    std::vector<int> points;
    std::istringstream lines(output);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        // The whole line must match: "120 points!" gives 120, while a line with anything before or
        // after that is passed over.
        if (std::regex_match(line, match, pointsLine)) {
            points.push_back(std::stoi(match[1]));
        }
    }
    return points;
}
