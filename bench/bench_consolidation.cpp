// Consolidating a day's list: 1,000 orders in 200 groups of one customer and one date each, the
// groups from 1 to 12 remainders (searched exhaustively) and, in one group in ten, 13 to 40
// (the constructions and their bound). Reports the share of groups proven optimal and the time
// of the slowest group.
#include "planning/consolidation/consolidation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

// Gives every group one segment, then deals the other orders - groups out in turn, 0 to 2 at a
// time, so orders must be at least groups. Group g may hold up to 40 when g is a multiple of 10,
// otherwise 12. For 1000 orders in 200 groups, 800 are dealt, and the caps allow 20 × 40 + 180 ×
// 12 = 2960, so the loop ends. The fixed seed gives every run the same list.
std::vector<std::vector<Segment>> DayList(std::size_t orders, std::size_t groups) {
    std::mt19937 random(2026);
    const std::int64_t lengths[] = {800, 1000, 1100, 1200};
    const std::int64_t widths[] = {600, 700, 800};
    std::vector<std::size_t> sizes(groups, 1);
    std::size_t left = orders - groups;
    for (std::size_t g = 0; left > 0; g = (g + 1) % groups) {
        const std::size_t most = g % 10 == 0 ? 40 : 12;
        // A draw that would pass the group's cap is skipped rather than trimmed, so that group
        // waits for a smaller draw on a later round.
        const std::size_t add = std::min<std::size_t>(left, random() % 3);
        if (sizes[g] + add <= most) {
            sizes[g] += add;
            left -= add;
        }
    }
    std::vector<std::vector<Segment>> list;
    for (const std::size_t size : sizes) {
        std::vector<Segment> group;
        for (std::size_t k = 0; k < size; ++k) {
            Segment s;
            s.LayerLength = lengths[random() % 4];
            s.LayerWidth = widths[random() % 3];
            // Heights are whole multiples of 150 mm, from 150 to 900.
            s.HeightMm = 150 * static_cast<std::int64_t>(1 + random() % 6);
            s.PartLayer = random() % 2 == 0;
            s.MostHeightMm = 1800;
            s.NetKg = 100 + random() % 300;
            s.MostGrossKg = 1000;
            s.TareKg = 25;
            group.push_back(s);
        }
        list.push_back(std::move(group));
    }
    return list;
}

// Runs Consolidate on every group of one fixed list and times each group separately.
void DayOfThousandOrders(benchmark::State& state) {
    const std::vector<std::vector<Segment>> list = DayList(1000, 200);
    double proven = 0, slowest = 0;
    std::size_t separate = 0, together = 0;
    for (auto _ : state) {
        // The totals are reset on each pass so the counters describe one pass. The slowest time is
        // kept over all passes.
        proven = 0;
        separate = together = 0;
        for (const std::vector<Segment>& group : list) {
            const auto start = std::chrono::steady_clock::now();
            const Consolidation c = Consolidate(group);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            proven += c.Proven ? 1 : 0;
            separate += group.size();
            together += c.Pallets.size();
            benchmark::DoNotOptimize(c);
        }
    }
    // This is the share of the 200 groups whose consolidation came back with Proven set.
    state.counters["proven_share"] = proven / static_cast<double>(list.size());
    state.counters["slowest_group_ms"] = slowest;
    state.counters["remainders"] = static_cast<double>(separate);
    state.counters["pallets"] = static_cast<double>(together);
}
BENCHMARK(DayOfThousandOrders)->Unit(benchmark::kMillisecond);

} // namespace
