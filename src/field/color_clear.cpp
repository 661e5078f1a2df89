#include <algorithm>
#include <vector>

#include "field/coord.h"
#include "field/field.h"
#include "score/score.h"

namespace {

bool contains(const std::vector<_Coord>& cells, _Coord cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

// The scan goes on after a group has gone, so one frame can clear several
// groups, each a clear of its own in the chain.
void Field::colorclear() {
    if (sweeping || chaining) {
        return;
    }
    Score* score = getScore(false);
    Region group(&grid);
    std::vector<_Coord> visited;
    for (int32_t column = 0; column < gridColumns; ++column) {
        for (int32_t row = 0; row < gridRows; ++row) {
            const Block* block = grid[column][row];
            if (block == nullptr) {
                continue;
            }
            group.clear();
            if (contains(visited, {column, row})) {
                continue;
            }
            group.identifyRegion(column, row, block->color());
            for (const Block* member : group.blocks()) {
                visited.push_back({member->col(), member->row()});
            }
            const auto size = static_cast<int32_t>(group.size());
            if (size < colorCount) {
                continue;
            }
            score->addBonus(bonusGroup, size);
            score->addMultiplier(multiplierGroupExcess, size - colorCount);
            chaining = true;
            group.shatter();
            countClearInChain();
        }
    }
}
