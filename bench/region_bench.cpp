// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pieces/block.h"
#include "pieces/region.h"
#include "support/reference_region.h"
#include "support/test_grid.h"

namespace {

// Every cell full, one colour.
std::vector<std::string> fullWell() {
    return std::vector<std::string>(gridRows, std::string(gridColumns, 'R'));
}

// The worst flood fill the well allows: a fill of the full well.
void BM_IdentifyRegionOfAFullWell(benchmark::State& state) {
    TestGrid well(fullWell());
    Region region(&well.grid);
    for (auto _ : state) {
        region.clear();
        region.identifyRegion(0, gridRows - 1, anyColor);
        benchmark::DoNotOptimize(region.size());
    }
}
BENCHMARK(BM_IdentifyRegionOfAFullWell);

// The same fill with the visited test searching the list, as first written.
void BM_IdentifyRegionOfAFullWellSearchingTheList(benchmark::State& state) {
    TestGrid well(fullWell());
    std::vector<Block*> list;
    for (auto _ : state) {
        list.clear();
        referenceIdentifyRegion(well.grid, list, 0, gridRows - 1, anyColor);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_IdentifyRegionOfAFullWellSearchingTheList);

}  // namespace
