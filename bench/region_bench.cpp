#include <benchmark/benchmark.h>

#include "pieces/block.h"
#include "pieces/region.h"

namespace {

// The worst flood fill the well allows: every cell full, one colour. The
// visited test scans the list, so this is the quadratic case.
void BM_IdentifyRegionOfAFullWell(benchmark::State& state) {
    Grid grid{};
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            grid[column][row] = new Block(column, row, 0);
        }
    }
    Region region(&grid);
    for (auto _ : state) {
        region.clear();
        region.identifyRegion(0, gridRows - 1, anyColor);
        benchmark::DoNotOptimize(region.size());
    }
    for (auto& column : grid) {
        for (Block* block : column) {
            delete block;
        }
    }
}
BENCHMARK(BM_IdentifyRegionOfAFullWell);

}  // namespace
