// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/chain_replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "e2e/support/window_view.h"
#include "field/field.h"
#include "score/score.h"
#include "support/sound_recorder.h"
#include "support/test_grid.h"

namespace {

// Far more frames than any chain of a 10 × 20 well takes.
constexpr int frameLimit = 2000;

// The replayed Score banks with its console line; that line is the game's,
// not the test's.
class QuietStdout {
  public:
    QuietStdout() : saved(dup(STDOUT_FILENO)) {
        // Text already buffered must reach the real output before the descriptor is switched.
        std::fflush(stdout);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(devNull);
    }
    ~QuietStdout() {
        // Flushed while the descriptor still points at /dev/null, or the silenced text would come
        // out after the restore.
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

  private:
    int saved;
};

// Pictures drawn here show highlighted blocks in lower case; raising the letters lets such a
// picture serve as a start.
std::vector<std::string> upperCase(std::vector<std::string> well) {
    for (std::string& line : well) {
        for (char& cell : line) {
            cell = static_cast<char>(std::toupper(static_cast<unsigned char>(cell)));
        }
    }
    return well;
}

void drawBlock(std::vector<std::string>& well, const Block& block) {
    const char letter = colorLetter(block.color());
    // The picture is indexed by row first, while the grid is walked by column. There is no bounds
    // check, so a block must lie inside the well.
    well[block.row()][block.col()] =
        block.highlighted ? static_cast<char>(std::tolower(letter)) : letter;
}

std::vector<std::string> drawnWell(const Field& field) {
    std::vector<std::string> well(gridRows, std::string(gridColumns, '.'));
    for (const auto& column : field.grid) {
        for (const Block* block : column) {
            if (block != nullptr) {
                drawBlock(well, *block);
            }
        }
    }
    // Falling regions are drawn after the grid, so their blocks win where both fill a cell.
    for (const Region& region : field.fallingRegions) {
        for (const Block* block : region.blocks()) {
            drawBlock(well, *block);
        }
    }
    return well;
}

}  // namespace

ChainReplay replayChain(const std::vector<std::string>& well) {
    SoundRecorder quiet;
    QuietStdout quietStdout;
    getScore(true);
    ChainReplay replay;
    Field field;
    layPicture(field.grid, upperCase(well));
    for (int frame = 0; frame < frameLimit; ++frame) {
        // Each frame is recorded after its step and before the test for the end, so the final
        // resting frame is included and a well with nothing to resolve still gives one frame.
        // Reaching the frame limit also just ends the loop, and the result doesn't say so.
        field.resolve();
        replay.frames.push_back({drawnWell(field), field.sweeping,
                                 field.chaining && !field.fallingRegions.empty(), field.inChain()});
        if (!field.sweeping && !field.chaining && !field.inChain()) {
            break;
        }
    }
    // The total is read before getScore(true) is called again. Standard output stays silenced
    // through that call, until the locals are destroyed on return.
    replay.points = getScore(false)->total();
    getScore(true);
    return replay;
}
