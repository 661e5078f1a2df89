// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/well_checks.h"

#include <algorithm>

#include "field/row_sweep.h"
#include "pieces/block.h"
#include "support/block_holders.h"

namespace {

using Faults = std::vector<std::string>;

// Judges a Field at the end of a frame by running five independent checks over it, which append
// their findings to one shared list. No check stops the others, so one broken frame reports all
// that they find together. The checks only read: the Field itself, the live block count, and the
// sweep's column and marked rows, which are kept outside the Field.
bool insideWell(const Block& block) {
    return block.col() >= 0 && block.col() < gridColumns && block.row() >= 0 &&
           block.row() < gridRows;
}

// Blocks alive beyond the holders would have no one to release them; blocks
// held twice would be released twice.
void checkHolders(const Field& field, Faults& faults) {
    // A block held twice counts twice here, so a leak can hide behind it: with 11 blocks alive, 10
    // of them held and one of those held twice, both numbers are 11. The ownership faults below
    // still report the double holding. No starting count is subtracted, so blocks alive outside
    // this Field would show as a fault.
    const int held = static_cast<int>(heldBlocks(field).size());
    if (liveBlocks() != held) {
        faults.push_back(std::to_string(liveBlocks()) + " blocks are alive but the Field holds " +
                         std::to_string(held));
    }
    const Faults owners = ownershipFaults(field);
    faults.insert(faults.end(), owners.begin(), owners.end());
}

// A piece may poke out above the top row while it enters, nowhere else.
void checkPlaces(const Field& field, Faults& faults) {
    for (size_t part = 0; part < field.fallingRegions.size(); ++part) {
        for (const Block* block : field.fallingRegions[part].blocks()) {
            if (!insideWell(*block)) {
                faults.push_back("falling part " + std::to_string(part) + " has a block at (" +
                                 std::to_string(block->col()) + ", " +
                                 std::to_string(block->row()) + ")");
            }
        }
    }
    // The null test in the condition skips the loop while no piece is in play; whether that is
    // right is left to checkStates.
    for (int index = 0; field.currentQuad && index < 4; ++index) {
        const Block& block = field.currentQuad->block(index);
        if (block.col() < 0 || block.col() >= gridColumns || block.row() >= gridRows) {
            faults.push_back("the current piece has a block at (" + std::to_string(block.col()) +
                             ", " + std::to_string(block.row()) + ")");
        }
    }
}

void checkCounters(const Field& field, Faults& faults) {
    // Both ends are allowed: 1 and 20 pass, 0 and 21 are faults.
    if (field.speed < 1 || field.speed > 20) {
        faults.push_back("speed is " + std::to_string(field.speed));
    }
    if (field.chainCount < 0) {
        faults.push_back("the chain count is " + std::to_string(field.chainCount));
    }
}

void checkSweep(const Field& field, Faults& faults) {
    // One marked row is enough. At rest there must be none and the column must be 0; during a
    // sweep there must be at least one and the column must lie inside the well. A sweep that has
    // passed its last column must therefore have been reset by the end of the frame.
    const bool anyMarked =
        std::find(markedRows.begin(), markedRows.end(), true) != markedRows.end();
    if (!field.sweeping && (sweepColumn != 0 || anyMarked)) {
        faults.push_back("no sweep runs, yet the sweep stands at column " +
                         std::to_string(sweepColumn) + (anyMarked ? " with rows marked" : ""));
    }
    if (field.sweeping && (sweepColumn < 0 || sweepColumn >= gridColumns || !anyMarked)) {
        faults.push_back("a sweep runs at column " + std::to_string(sweepColumn) +
                         (anyMarked ? "" : " with no row marked"));
    }
    if (field.sweeping && field.chaining) {
        faults.push_back("a sweep and a cascade run at once");
    }
}

// A cascade ends in the step in which its last part lands, and the piece
// between a landing and the next entry is awaited, not lost.
void checkStates(const Field& field, Faults& faults) {
    // The flag and the list must change together: a cascade with no parts left is as much a fault
    // as parts falling without a cascade.
    if (field.chaining != !field.fallingRegions.empty()) {
        faults.push_back(std::to_string(field.fallingRegions.size()) + " parts are falling but " +
                         (field.chaining ? "a" : "no") + " cascade runs");
    }
    if (!field.nextQuad) {
        faults.push_back("there is no next piece");
    }
    // The negation binds before the comparison, so this compares "no piece in play" with "a piece
    // is awaited". They differ in just two cases, a piece with the flag set or no piece with it
    // clear, so looking at currentQuad alone picks the right message.
    if (!field.currentQuad != field.needNewQuad) {
        faults.push_back(field.currentQuad ? "a piece is in play while the next one is awaited"
                                           : "no piece is in play and none is awaited");
    }
}

}  // namespace

std::vector<std::string> wellFaults(const Field& field) {
    Faults faults;
    checkHolders(field, faults);
    checkPlaces(field, faults);
    checkCounters(field, faults);
    checkSweep(field, faults);
    checkStates(field, faults);
    return faults;
}
