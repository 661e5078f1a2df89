// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/block_holders.h"

#include <map>
#include <sstream>

namespace {

// Lists who holds which block by walking the grid, then the current and next piece, then the
// falling parts, and gives each holding a readable name. The ownership check looks for repeats in
// that list and for grid blocks out of place, while heldBlocks strips the names for callers that
// count. The pointers are borrowed from the Field, so a list is good only until the Field changes
// its blocks.
struct Holding {
    const Block* block;
    std::string holder;
};

// Makes one entry for each holding, not for each block. Repeats must stay in, as ownershipFaults
// finds double holders by them.
std::vector<Holding> holdings(const Field& field) {
    std::vector<Holding> all;
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            if (const Block* block = field.grid[column][row]) {
                all.push_back(
                    {block, "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")"});
            }
        }
    }
    const std::pair<const Quad*, const char*> pieces[] = {
        {field.currentQuad.get(), "the current piece"}, {field.nextQuad.get(), "the next piece"}};
    for (const auto& [quad, name] : pieces) {
        // A missing piece is null and adds nothing, as the test comes before the block is touched.
        for (int index = 0; quad != nullptr && index < 4; ++index) {
            all.push_back({&quad->block(index), name});
        }
    }
    for (size_t part = 0; part < field.fallingRegions.size(); ++part) {
        for (const Block* block : field.fallingRegions[part].blocks()) {
            all.push_back({block, "falling part " + std::to_string(part)});
        }
    }
    return all;
}

}  // namespace

std::vector<std::string> ownershipFaults(const Field& field) {
    std::vector<std::string> faults;
    std::map<const Block*, std::string> holderOf;
    for (const Holding& holding : holdings(field)) {
        // A failed emplace leaves the first holder in place and returns its entry, so a block with
        // three holders gives two faults, both naming the first.
        const auto [known, isNew] = holderOf.emplace(holding.block, holding.holder);
        if (!isNew) {
            faults.push_back("a block is held by " + known->second + " and by " + holding.holder);
        }
    }
    // Only grid cells have a fixed place to compare with; a piece or falling part carries its
    // blocks' positions along.
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const Block* block = field.grid[column][row];
            if (block != nullptr && !block->isAt(column, row)) {
                std::ostringstream fault;
                fault << "cell (" << column << ", " << row << ") holds the block of ("
                      << block->col() << ", " << block->row() << ")";
                faults.push_back(fault.str());
            }
        }
    }
    return faults;
}

// A block held twice appears twice, so the size is the number of holdings, not of distinct blocks.
std::vector<const Block*> heldBlocks(const Field& field) {
    std::vector<const Block*> blocks;
    for (const Holding& holding : holdings(field)) {
        blocks.push_back(holding.block);
    }
    return blocks;
}
