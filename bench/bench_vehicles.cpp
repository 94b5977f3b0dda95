// The floor of a vehicle loaded through the doors: every arrangement of rows and lanes weighed.
#include "planning/vehicles/floorrows.h"
#include "planning/vehicles/vehicles.h"

#include <benchmark/benchmark.h>

namespace {

// Every named vehicle with euro pallets, as a calculation with a vehicle plans them.
void NamedVehiclesEuro(benchmark::State& state) {
    for (auto _ : state)
        for (const Vehicle& v : StandardVehicles())
            benchmark::DoNotOptimize(
                BestRows(UsableFloorLength(v), UsableFloorWidth(v), 1200, 800).Pallets);
}
BENCHMARK(NamedVehiclesEuro);

// Small footprints leave the most lanes and depths to weigh: quarter pallets in a trailer, and
// the longest vehicle a user may give with small boxes on their own pallets.
void SmallFootprints(benchmark::State& state) {
    const std::int64_t length = state.range(0), width = state.range(1);
    const std::int64_t l = state.range(2), w = state.range(3);
    bool proven = true;
    for (auto _ : state) {
        const RowPlan plan = BestRows(length, width, l, w);
        proven = plan.Proven;
        benchmark::DoNotOptimize(plan.Pallets);
    }
    // 0 where the floor was too large to weigh every arrangement and got its rows.
    state.counters["proven"] = proven ? 1 : 0;
}
BENCHMARK(SmallFootprints)
    ->Args({13550, 2480, 600, 400})
    ->Args({13550, 2480, 310, 210})
    ->Args({200000, 2480, 310, 210})
    ->Args({200000, 20000, 1200, 800})
    ->Unit(benchmark::kMillisecond);

} // namespace
