#include "planning/vehicles/mixedfloor.h"
#include "planning/vehicles/tripplan.h"
#include "tests/vehicles/loadchecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

// Small floors in whole units, where every stretch can be listed: each depth from 1 to the
// floor's length, each set of lanes (any number of each footprint each way round) that fits the
// width, whatever it holds. The least length of a count is then the shortest sequence of such
// stretches covering it, found by trying every stretch first.
struct Brute {
    int Length, Width;
    std::vector<std::pair<int, int>> Footprints; // length, width
    struct Stretch {
        int Depth;
        std::vector<int> Holds;
    };
    std::vector<Stretch> Stretches;
    std::map<std::vector<int>, long> Memo;

    Brute(int length, int width, std::vector<std::pair<int, int>> footprints)
        : Length(length), Width(width), Footprints(std::move(footprints)) {
        // Each way: footprint, along, across.
        struct Way {
            int F, Along, Across;
        };
        std::vector<Way> ways;
        for (int f = 0; f < static_cast<int>(Footprints.size()); ++f) {
            const auto [l, w] = Footprints[static_cast<std::size_t>(f)];
            ways.push_back({f, l, w});
            ways.push_back({f, w, l});
        }
        std::vector<int> lanes(ways.size(), 0);
        const std::function<void(std::size_t, int)> each = [&](std::size_t i, int room) {
            if (i == ways.size()) {
                for (int depth = 1; depth <= Length; ++depth) {
                    Stretch s{depth, std::vector<int>(Footprints.size(), 0)};
                    bool holds = false;
                    for (std::size_t k = 0; k < ways.size(); ++k) {
                        s.Holds[static_cast<std::size_t>(ways[k].F)] +=
                            lanes[k] * (depth / ways[k].Along);
                        holds = holds || (lanes[k] > 0 && depth >= ways[k].Along);
                    }
                    if (holds)
                        Stretches.push_back(s);
                }
                return;
            }
            for (int n = 0; n * ways[i].Across <= room; ++n) {
                lanes[i] = n;
                each(i + 1, room - n * ways[i].Across);
            }
            lanes[i] = 0;
        };
        each(0, Width);
    }

    static constexpr long Never = std::numeric_limits<long>::max();

    long Least(const std::vector<int>& counts) {
        if (std::all_of(counts.begin(), counts.end(), [](int c) { return c == 0; }))
            return 0;
        if (const auto found = Memo.find(counts); found != Memo.end())
            return found->second;
        long best = Never;
        for (const Stretch& s : Stretches) {
            std::vector<int> left = counts;
            bool progress = false;
            for (std::size_t f = 0; f < left.size(); ++f) {
                progress = progress || (left[f] > 0 && s.Holds[f] > 0);
                left[f] = std::max(0, left[f] - s.Holds[f]);
            }
            if (!progress)
                continue;
            const long rest = Least(left);
            if (rest != Never)
                best = std::min(best, rest + s.Depth);
        }
        Memo[counts] = best;
        return best;
    }
};

// Random small floors with two or three footprints: the table's least length of every count is
// the least any sequence of stretches gives.
TEST(MixedFloor, EveryCountTakesTheLeastLengthAnyStretchesGive) {
    std::mt19937 random(20260601);
    std::uniform_int_distribution<int> floorLength(1, 11), floorWidth(1, 9), side(1, 6),
        kinds(2, 3), most(0, 4);
    for (int round = 0; round < 150; ++round) {
        const int length = floorLength(random), width = floorWidth(random);
        std::vector<std::pair<int, int>> prints;
        std::vector<FloorFootprint> footprints;
        std::vector<std::int64_t> asked;
        const int n = kinds(random);
        for (int f = 0; f < n; ++f) {
            int l = side(random), w = side(random);
            if (l < w)
                std::swap(l, w);
            prints.push_back({l, w});
            footprints.push_back({l, w, PalletTurns::Both});
            asked.push_back(most(random));
        }
        Brute brute(length, width, prints);
        const MixedFloor table(length, width, footprints, asked);
        ASSERT_TRUE(table.Built());
        std::vector<std::int64_t> counts(asked.size(), 0);
        // Every count up to the most asked, as an odometer.
        for (;;) {
            std::vector<int> small(counts.begin(), counts.end());
            const long expected = brute.Least(small);
            const std::int64_t got = table.LeastLength(counts);
            ASSERT_EQ(got == NoFloorHolds ? Brute::Never : got, expected)
                << "round " << round << ", floor " << length << "x" << width;
            // The arrangement's stretches hold the count in that length.
            if (got != NoFloorHolds) {
                std::vector<std::int64_t> held(counts.size(), 0);
                std::int64_t depth = 0;
                for (const std::size_t s : table.Arrangement(counts)) {
                    const MixedStretch& stretch = table.Stretches()[s];
                    depth += stretch.Depth;
                    std::int64_t across = 0;
                    for (const std::size_t w : stretch.Lanes) {
                        const StandingWay& way = table.Ways()[w];
                        across += way.Across;
                        held[way.Footprint] += stretch.Depth / way.Along;
                        ASSERT_LE(way.Along, stretch.Depth);
                    }
                    ASSERT_LE(across, width);
                }
                ASSERT_EQ(depth, got);
                for (std::size_t f = 0; f < counts.size(); ++f)
                    ASSERT_GE(held[f], counts[f]);
            }
            std::size_t f = 0;
            while (f < counts.size() && counts[f] == asked[f])
                counts[f++] = 0;
            if (f == counts.size())
                break;
            ++counts[f];
        }
    }
}

// Every partition of a small trip into vehicle loads, each load checked against the least
// length of each of its stops' counts: the fewest vehicles by brute force.
int FewestByPartitions(const std::vector<TripPallet>& pallets, std::int64_t floorLength,
                       std::int64_t floorWidth, double payload) {
    std::vector<std::pair<int, int>> prints;
    std::vector<std::size_t> printOf;
    for (const TripPallet& p : pallets) {
        const std::pair<int, int> print{static_cast<int>(std::max(p.Length, p.Width)),
                                        static_cast<int>(std::min(p.Length, p.Width))};
        auto found = std::find(prints.begin(), prints.end(), print);
        printOf.push_back(static_cast<std::size_t>(found - prints.begin()));
        if (found == prints.end())
            prints.push_back(print);
    }
    Brute brute(static_cast<int>(floorLength), static_cast<int>(floorWidth), prints);
    const std::size_t n = pallets.size();
    std::vector<int> vehicleOf(n, 0);
    int best = static_cast<int>(n) + 1;
    const std::function<void(std::size_t, int)> place = [&](std::size_t i, int used) {
        if (used >= best)
            return;
        if (i == n) {
            for (int v = 0; v < used; ++v) {
                std::map<std::int32_t, std::vector<int>> counts;
                double kg = 0;
                for (std::size_t k = 0; k < n; ++k) {
                    if (vehicleOf[k] != v)
                        continue;
                    std::vector<int>& c = counts[pallets[k].Stop];
                    c.resize(prints.size(), 0);
                    ++c[printOf[k]];
                    kg += *pallets[k].GrossKg;
                }
                long length = 0;
                for (const auto& [stop, c] : counts) {
                    const long part = brute.Least(c);
                    if (part == Brute::Never)
                        return;
                    length += part;
                }
                if (length > floorLength || kg > payload)
                    return;
            }
            best = used;
            return;
        }
        for (int v = 0; v <= used; ++v) {
            vehicleOf[i] = v;
            place(i + 1, std::max(used, v + 1));
        }
    };
    place(0, 0);
    return best;
}

// Small random trips of one or two stops on small vehicles (sizes in decimetres): the planner's
// count is the fewest by brute force, it says so, and every plan passes the checks.
TEST(TripPlan, SmallTripsTakeTheFewestVehiclesAnyPartitionGives) {
    std::mt19937 random(20260602);
    std::uniform_int_distribution<int> floorLength(8, 16), floorWidth(6, 12), side(2, 7),
        kinds(1, 3), count(2, 8), stops(1, 2), kg(1, 9);
    int severalVehicles = 0;
    for (int round = 0; round < 120; ++round) {
        Vehicle v;
        v.Name = "Малый";
        v.Length = 100.0 * floorLength(random);
        v.Width = 100.0 * floorWidth(random);
        v.Height = 2000;
        v.PayloadKg = 100.0 * kg(random) + 300;
        std::vector<std::pair<int, int>> sizes;
        const int k = kinds(random);
        for (int f = 0; f < k; ++f)
            sizes.push_back({side(random), side(random)});
        std::vector<TripPallet> pallets;
        const int n = count(random);
        const int stopCount = stops(random);
        for (int i = 0; i < n; ++i) {
            const auto [l, w] = sizes[static_cast<std::size_t>(random() % sizes.size())];
            pallets.push_back({100 * l, 100 * w, 1000, 100.0 * kg(random), false,
                               static_cast<std::int32_t>(1 + random() % stopCount), i, 0});
        }
        const TripPlan plan = PlanTrip(v, pallets);
        ASSERT_TRUE(loadcheck::CheckTrip(v, pallets, plan)) << "round " << round;
        std::vector<TripPallet> taken;
        for (const LoadedVehicle& load : plan.Vehicles)
            for (const LoadedPallet& p : load.Pallets) {
                TripPallet t = pallets[p.Pallet];
                t.Length /= 100;
                t.Width /= 100;
                taken.push_back(t);
            }
        const int fewest =
            FewestByPartitions(taken, static_cast<std::int64_t>(v.Length) / 100,
                               static_cast<std::int64_t>(v.Width) / 100, *v.PayloadKg);
        ASSERT_EQ(static_cast<int>(plan.Vehicles.size()), fewest) << "round " << round;
        ASSERT_TRUE(plan.Proven) << "round " << round;
        severalVehicles += plan.Vehicles.size() > 1 ? 1 : 0;
    }
    // The rounds try the partitions, not just single vehicles.
    EXPECT_GT(severalVehicles, 20);
}

} // namespace
