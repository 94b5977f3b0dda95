// A dispatcher's day: 1,000 orders of a plant in 150 trips of one to three customers each,
// planned onto trailers and onto 40-foot boxes. Counters: the day's vehicles, the share of them
// in trips whose count is proven fewest, and the slowest trip's time on one thread.
#include "planning/vehicles/tripplan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// The day's orders, the same on every run: mostly euro pallets, a quarter 1200 x 1000, some
// with overhanging loads and some on 1000 x 800; low orders may stand two high.
std::vector<std::vector<TripPallet>> Day(int orders, int trips, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<TripPallet>> day(static_cast<std::size_t>(trips));
    struct Footprint {
        std::int64_t Length, Width;
        int Share;
    };
    const Footprint footprints[] = {
        {1200, 800, 55}, {1200, 1000, 25}, {1230, 820, 10}, {1000, 800, 6}, {1240, 1040, 4}};
    std::uniform_int_distribution<int> share(0, 99), stop(1, 3), height(900, 2000),
        kgPerMetre(150, 550), trip(0, trips - 1);
    std::geometric_distribution<int> pallets(0.12);
    for (int o = 0; o < orders; ++o) {
        // Every trip gets orders; the rest fall anywhere.
        const int t = o < trips ? o : trip(random);
        int pick = share(random);
        const Footprint* f = footprints;
        while (pick >= f->Share) {
            pick -= f->Share;
            ++f;
        }
        const double h = height(random);
        const double kg = 25 + kgPerMetre(random) * h / 1000;
        const bool stack = h <= 1300 && share(random) < 50;
        // The customers of a trip are its stops.
        const auto customer = static_cast<std::int32_t>(stop(random));
        const int count = 1 + std::min(pallets(random), 40);
        for (int i = 0; i < count; ++i)
            day[static_cast<std::size_t>(t)].push_back(
                {f->Length, f->Width, h, kg, stack, customer, o, 1000 + t * 3 + customer});
    }
    return day;
}

void PlanTheDay(benchmark::State& state, const char* key) {
    const Vehicle& vehicle = *FindVehicle(StandardVehicles(), key);
    const auto day = Day(1000, 150, 20260601);
    const auto threads = static_cast<unsigned>(state.range(0));
    DayVehicles count;
    for (auto _ : state)
        count = CountVehicles(PlanTrips(vehicle, day, threads));
    double worst = 0;
    std::size_t pallets = 0;
    for (const auto& trip : day) {
        pallets += trip.size();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlanTrip(vehicle, trip).Vehicles.size());
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
    state.counters["pallets"] = static_cast<double>(pallets);
    state.counters["vehicles"] = static_cast<double>(count.Vehicles);
    state.counters["provenShare"] =
        count.Vehicles > 0 ? static_cast<double>(count.ProvenVehicles) / count.Vehicles : 1;
    state.counters["worstTripMs"] = worst;
}
BENCHMARK_CAPTURE(PlanTheDay, trailer, "trailer")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(PlanTheDay, forty_foot, "40ft")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
