// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What the game's own rules make of a well whose full rows have just been
// found: a Field of the game's library laid with the same blocks, run frame
// by frame with no piece in play until the chain's points are banked.
struct ChainReplay {
    struct Frame {
        // The well as drawn: highlighted blocks in lower case, falling parts
        // where they are.
        std::vector<std::string> well;
        bool sweeping;
        bool partsFalling;
        bool chainBarLit;
    };

    std::vector<Frame> frames;  // the frame that found the rows first
    int points = 0;             // banked when the well came to rest
};

// The well as the window showed it in the frame that found the full rows (20
// strings of 10 cells; lower case or not, every letter is a block).
ChainReplay replayChain(const std::vector<std::string>& well);
