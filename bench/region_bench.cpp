#include <benchmark/benchmark.h>

#include <vector>

#include "pieces/block.h"
#include "pieces/region.h"
#include "support/reference_region.h"

namespace {

// The worst flood fill the well allows: every cell full, one colour.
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

// The same fill with the visited test searching the list, as first written.
void BM_IdentifyRegionOfAFullWellSearchingTheList(benchmark::State& state) {
    Grid grid{};
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            grid[column][row] = new Block(column, row, 0);
        }
    }
    std::vector<Block*> list;
    for (auto _ : state) {
        list.clear();
        referenceIdentifyRegion(grid, list, 0, gridRows - 1, anyColor);
        benchmark::DoNotOptimize(list.size());
    }
    for (auto& column : grid) {
        for (Block* block : column) {
            delete block;
        }
    }
}
BENCHMARK(BM_IdentifyRegionOfAFullWellSearchingTheList);

}  // namespace
