/*
 * Plans one trip's pallets onto as few vehicles of one kind as it can find, and says whether that
 * count is proven fewest. PlanTrip refuses the pallets the vehicle can never take, gives the rest
 * footprints shared by index, pairs them into stacks through StackPallets and builds one TripFloor
 * per stop from that stop's demand. A lower bound from weight, area and each stop's least floor
 * length is set first. Filler then packs the stacks in a few orders, by first fit and by tightest
 * fit, and where the best count misses the bound a small trip is searched exhaustively by Exact.
 * Each chosen load goes to LayOutVehicle, and PlanTrips runs PlanTrip over many trips from a
 * shared counter.
 */
#include "planning/vehicles/tripplan.h"

#include "planning/vehicles/doors.h"
#include "planning/vehicles/tripfloor.h"
#include "planning/vehicles/tripstacks.h"
#include "planning/vehicles/vehiclelayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <thread>
#include <tuple>

namespace {

// Typed weights are decimals: a payload met but for their rounding still holds.
constexpr double Rounding = 1e-6;

// A footprint long side first, and the ways the doors let it stand in that frame.
FloorFootprint FootprintOf(const TripPallet& p, PalletTurns turns) {
    // Example: an 800 by 1200 pallet that may only stand lengthwise becomes 1200 by 800 that may
    // only stand crosswise, since swapping the sides swaps the restriction with them; a pallet
    // free both ways keeps its turns.
    if (p.Length >= p.Width)
        return {p.Length, p.Width, turns};
    const PalletTurns swapped = turns == PalletTurns::LengthwiseOnly  ? PalletTurns::CrosswiseOnly
                                : turns == PalletTurns::CrosswiseOnly ? PalletTurns::LengthwiseOnly
                                                                      : turns;
    return {p.Width, p.Length, swapped};
}

// Lengthwise puts the long side along the floor and crosswise puts it across; a square footprint
// may stand lengthwise even when only crosswise is allowed, because both ways give the same
// extents.
bool StandsOnFloor(const FloorFootprint& f, std::int64_t length, std::int64_t width) {
    const bool square = f.Length == f.Width;
    const bool lengthwise =
        (f.Turns != PalletTurns::CrosswiseOnly || square) && f.Width <= width && f.Length <= length;
    const bool crosswise =
        f.Turns != PalletTurns::LengthwiseOnly && f.Length <= width && f.Width <= length;
    return lengthwise || crosswise;
}

// The checks run in this order, so a pallet that is both taller than the door and too heavy is
// reported as TallerThanDoor. `footprint` is written only once the size, door and roof checks
// pass, and a missing weight passes both the size check and the payload check.
TripRefusal RefusalOf(const Vehicle& v, const TripPallet& p, FloorFootprint& footprint) {
    const auto size = [](double x) { return std::isfinite(x) && x > 0 && x <= LargestVehicleMm; };
    if (!size(static_cast<double>(p.Length)) || !size(static_cast<double>(p.Width)) ||
        !size(p.Height) || (p.GrossKg && !(std::isfinite(*p.GrossKg) && *p.GrossKg >= 0)))
        return TripRefusal::BadSizes;
    const DoorPassage door = PassDoors(v, p.Length, p.Width, p.Height);
    if (door.Refusal == DoorRefusal::TooTall)
        return TripRefusal::TallerThanDoor;
    if (door.Refusal == DoorRefusal::TooWide)
        return TripRefusal::WiderThanDoor;
    if (p.Height > UsableHeight(v))
        return TripRefusal::TooTall;
    // The ways the pallet may stand come from the door passage, so the floor test below sees only
    // the turns the doors allow.
    footprint = FootprintOf(p, door.Turns);
    if (!StandsOnFloor(footprint, UsableFloorLength(v), UsableFloorWidth(v)))
        return TripRefusal::OffFloor;
    // This uses the same relative slack as the other weight checks: a 1000 kg payload still takes
    // a 1000.0005 kg pallet.
    if (v.PayloadKg && p.GrossKg && *p.GrossKg > *v.PayloadKg * (1 + Rounding))
        return TripRefusal::TooHeavy;
    return TripRefusal::None;
}

// What a vehicle being filled carries: its stacks, each stop's counts of each footprint and
// the floor they take.
struct Filling {
    std::vector<std::size_t> Stacks;
    // Per stop, how many stacks of each footprint, indexed as the trip's footprint list; this is
    // what that stop's TripFloor is asked about.
    std::map<std::int32_t, std::vector<std::int64_t>> Counts;
    // Per stop, the least floor length its counts need; Length is their sum, because stops never
    // share a stretch.
    std::map<std::int32_t, std::int64_t> Lengths;
    std::int64_t Length = 0;
    double Kg = 0;
};

class Filler {
  public:
    // The Filler holds only references, so the vehicle, the stacks and the stop tables must
    // outlive it.
    Filler(const Vehicle& v, const std::vector<TripStack>& stacks, const StopFloors& floors,
           std::size_t footprints)
        : v(v), stacks(stacks), floors(floors), footprints(footprints),
          floorLength(UsableFloorLength(v)) {}

    // Takes the stack on when it fits; each stop's stacks stand in stretches of their own.
    bool TryAdd(Filling& filling, std::size_t s) const {
        const TripStack& stack = stacks[s];
        // An unknown stack weight counts as nothing, so a load made only of unknown weights is
        // limited by floor alone.
        const double kg = filling.Kg + stack.Kg.value_or(0);
        if (v.PayloadKg && kg > *v.PayloadKg * (1 + Rounding))
            return false;
        // The change is made on a copy of the stop's counts, so a refused stack leaves the weight,
        // the total length and the stack list as they were.
        std::vector<std::int64_t> counts = filling.Counts[stack.Stop];
        counts.resize(footprints, 0);
        ++counts[stack.Footprint];
        const std::int64_t stop = floors.at(stack.Stop)->LeastLength(counts);
        if (stop == NoFloorHolds)
            return false;
        // Only this stop's share is replaced. With 5000 in all, 3000 of it stop 2's, a stack that
        // lifts stop 2 to 3600 gives 5600, which is then checked against the usable floor length.
        const std::int64_t length = filling.Length - filling.Lengths[stack.Stop] + stop;
        if (length > floorLength)
            return false;
        filling.Counts[stack.Stop] = std::move(counts);
        filling.Lengths[stack.Stop] = stop;
        filling.Length = length;
        filling.Kg = kg;
        filling.Stacks.push_back(s);
        return true;
    }

    // Each stack in turn into the first vehicle it fits, or, `tightest`, into the one it leaves
    // the least floor free in; a new one where none takes it.
    std::vector<Filling> Fit(const std::vector<std::size_t>& order, bool tightest) const {
        std::vector<Filling> vehicles;
        for (const std::size_t s : order) {
            std::optional<std::size_t> chosen;
            Filling best;
            for (std::size_t k = 0; k < vehicles.size(); ++k) {
                // Each trial works on a copy, so the kept vehicle changes only when a trial is
                // chosen.
                Filling trial = vehicles[k];
                if (!TryAdd(trial, s))
                    continue;
                // With `tightest` every vehicle is tried and the fullest trial is kept, the
                // earlier one on a tie because the test is strict; without it the first vehicle
                // that takes the stack wins.
                if (!chosen || trial.Length > best.Length) {
                    chosen = k;
                    best = std::move(trial);
                }
                if (!tightest)
                    break;
            }
            if (chosen) {
                vehicles[*chosen] = std::move(best);
            } else {
                // A stack alone always fits: each pallet passed the doors, the roof, the floor
                // and the payload, and each pair was stacked under the roof within the payload.
                vehicles.emplace_back();
                TryAdd(vehicles.back(), s);
            }
        }
        return vehicles;
    }

    // Whether a whole set fits one vehicle: its stacks are added one by one, and the first that
    // fails ends the test.
    bool Fits(const std::vector<std::size_t>& set) const {
        Filling filling;
        for (const std::size_t s : set)
            if (!TryAdd(filling, s))
                return false;
        return true;
    }

  private:
    const Vehicle& v;
    const std::vector<TripStack>& stacks;
    const StopFloors& floors;
    std::size_t footprints;
    std::int64_t floorLength;
};

// The fewest vehicles by every partition of a small trip into vehicle loads: dynamic
// programming over its subsets, 3^n steps at most.
std::vector<std::vector<std::size_t>> Exact(const Filler& filler, std::size_t n) {
    // Callers keep n at most 20, so every subset is a bit mask within 32 bits and each table holds
    // 2^n entries.
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    std::vector<char> fits(all + 1, 0);
    // First, for every nonempty subset, whether its stacks fit one vehicle together.
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
        std::vector<std::size_t> set;
        for (std::size_t k = 0; k < n; ++k)
            if (mask & (std::uint32_t{1} << k))
                set.push_back(k);
        fits[mask] = filler.Fits(set) ? 1 : 0;
    }
    constexpr int Unreached = std::numeric_limits<int>::max();
    // fewest[mask] is the fewest vehicles for the stacks in mask, and first[mask] is the load of
    // the first of them. Masks only grow, and mask ^ load is always smaller than mask, so its
    // entry is final before it is read.
    std::vector<int> fewest(all + 1, Unreached);
    std::vector<std::uint32_t> first(all + 1, 0);
    fewest[0] = 0;
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
        // The vehicle of the lowest stack left is chosen first: each partition is met once.
        const std::uint32_t low = mask & (~mask + 1);
        const std::uint32_t rest = mask ^ low;
        // (sub - 1) & rest walks every subset of rest downward, here 0b1010, 0b1000, 0b0010 and
        // then 0b0000; breaking only after 0 means the lowest stack alone is tried as a load too.
        for (std::uint32_t sub = rest;; sub = (sub - 1) & rest) {
            const std::uint32_t load = sub | low;
            if (fits[load] && fewest[mask ^ load] != Unreached &&
                fewest[mask ^ load] + 1 < fewest[mask]) {
                fewest[mask] = fewest[mask ^ load] + 1;
                first[mask] = load;
            }
            if (sub == 0)
                break;
        }
    }
    std::vector<std::vector<std::size_t>> loads;
    // The result is empty when no partition into single-vehicle loads covers every stack, and
    // PlanTrip then keeps its own loads.
    if (fewest[all] == Unreached)
        return loads;
    // Following first[] from the full set removes one load at a time until no stack is left.
    for (std::uint32_t mask = all; mask != 0; mask ^= first[mask]) {
        std::vector<std::size_t> load;
        for (std::size_t k = 0; k < n; ++k)
            if (first[mask] & (std::uint32_t{1} << k))
                load.push_back(k);
        loads.push_back(std::move(load));
    }
    return loads;
}

// The most floor stretches of these depths can take without passing `length`: a vehicle's
// pallets never reach further, so the floor beyond is lost to every vehicle alike.
std::int64_t LongestFill(std::vector<std::int64_t> depths, std::int64_t length) {
    std::sort(depths.begin(), depths.end());
    // Duplicate depths would only repeat the same test in the loop below.
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    // With no depths, or with a length beyond 2,000,000 for the table below, the whole length is
    // taken as usable; a length of zero or less comes back unchanged.
    if (depths.empty() || length <= 0 || length > 2'000'000)
        return length;
    // reached[x] says that some sum of depths is exactly x, and the loop keeps the largest such x.
    // Example: depths {1200} and length 13600 give 13200, which is eleven stretches.
    std::vector<char> reached(static_cast<std::size_t>(length) + 1, 0);
    reached[0] = 1;
    std::int64_t longest = 0;
    for (std::int64_t x = 1; x <= length; ++x) {
        for (const std::int64_t d : depths) {
            // Depths are sorted, so once one exceeds x, every later one does too.
            if (d > x)
                break;
            if (reached[static_cast<std::size_t>(x - d)]) {
                reached[static_cast<std::size_t>(x)] = 1;
                longest = x;
                break;
            }
        }
    }
    // The result is 0 when every depth is longer than the floor, and PlanTrip then skips the
    // length bound.
    return longest;
}

std::int64_t Ceil(double value) {
    // The small slack stops floating-point error from adding a vehicle: a quotient of 2.0000000001
    // rounds up to 2, not 3.
    return static_cast<std::int64_t>(std::ceil(value - 1e-9));
}

} // namespace

TripPlan PlanTrip(const Vehicle& vehicle, const std::vector<TripPallet>& pallets,
                  const TripBudget& budget) {
    TripPlan plan;
    // A vehicle that CheckVehicle refuses gets no vehicles planned, and that empty plan counts as
    // proven.
    if (CheckVehicle(vehicle) != VehicleRefusal::None) {
        for (std::size_t i = 0; i < pallets.size(); ++i)
            plan.Refused.push_back({i, TripRefusal::OffFloor});
        plan.Proven = true;
        return plan;
    }

    // The pallets the vehicle takes at all, and their footprints in order of first use.
    std::vector<FloorFootprint> footprints;
    std::vector<std::size_t> footprintOf(pallets.size(), 0), accepted;
    for (std::size_t i = 0; i < pallets.size(); ++i) {
        FloorFootprint footprint;
        const TripRefusal why = RefusalOf(vehicle, pallets[i], footprint);
        if (why != TripRefusal::None) {
            plan.Refused.push_back({i, why});
            continue;
        }
        // Footprints equal in length, width and turns share one index, so a stop's counts have one
        // entry per distinct footprint.
        const auto known = std::find_if(footprints.begin(), footprints.end(), [&](const auto& f) {
            return std::tie(f.Length, f.Width, f.Turns) ==
                   std::tie(footprint.Length, footprint.Width, footprint.Turns);
        });
        // When the footprint is new, this index is the size before the push below, which is
        // exactly where the footprint lands.
        footprintOf[i] = static_cast<std::size_t>(known - footprints.begin());
        if (known == footprints.end())
            footprints.push_back(footprint);
        accepted.push_back(i);
    }
    // With nothing accepted there is no vehicle to plan, so zero vehicles is proven fewest, with a
    // lower bound of 0.
    if (accepted.empty()) {
        plan.Proven = true;
        return plan;
    }

    const std::vector<TripStack> stacks = StackPallets(vehicle, pallets, accepted, footprintOf);
    const std::int64_t floorLength = UsableFloorLength(vehicle);
    const std::int64_t floorWidth = UsableFloorWidth(vehicle);
    // Per stop, the count of stacks of each footprint; each stop's TripFloor is built from its own
    // demand only.
    std::map<std::int32_t, std::vector<std::int64_t>> demand;
    for (const TripStack& s : stacks) {
        std::vector<std::int64_t>& d = demand[s.Stop];
        d.resize(footprints.size(), 0);
        ++d[s.Footprint];
    }
    StopFloors floors;
    for (const auto& [stop, d] : demand) {
        floors[stop] =
            std::make_unique<TripFloor>(floorLength, floorWidth, footprints, d, budget.Floor);
        // plan.Mixed starts true and stays true only if every stop's table mixes all its
        // footprints.
        plan.Mixed = plan.Mixed && floors[stop]->Mixed();
    }

    // No fewer vehicles than the weight, the floor's area, and the floor length each stop's
    // pallets need at least on one floor: spread over vehicles, they need no less.
    double kg = 0, area = 0;
    for (const TripStack& s : stacks) {
        kg += s.Kg.value_or(0);
        area += static_cast<double>(footprints[s.Footprint].Length) *
                static_cast<double>(footprints[s.Footprint].Width);
    }
    // The bound is at least one vehicle, because some pallet was accepted.
    std::int64_t bound = 1;
    if (vehicle.PayloadKg)
        bound = std::max(bound, Ceil(kg / (*vehicle.PayloadKg * (1 + Rounding))));
    bound = std::max(
        bound, Ceil(area / (static_cast<double>(floorLength) * static_cast<double>(floorWidth))));
    std::int64_t stopsLength = 0;
    std::vector<std::int64_t> depths;
    for (const auto& [stop, floor] : floors) {
        stopsLength += floor->LowerLength();
        const std::vector<std::int64_t> more = floor->Depths();
        depths.insert(depths.end(), more.begin(), more.end());
    }
    // A vehicle's stretches never reach past `usable`, so the stops' least lengths, summed, need
    // at least this many vehicles. Example: stops needing 9000 and 6000 with 13200 usable give
    // (15000 + 13199) / 13200 = 2.
    const std::int64_t usable = LongestFill(depths, floorLength);
    if (usable > 0)
        bound = std::max(bound, (stopsLength + usable - 1) / usable);
    plan.LowerBound = bound;

    // First fit and then tightest fit over a few orders of the stacks, each stop after the one
    // delivered after it; the fewest vehicles of them, the first on a tie.
    const Filler filler(vehicle, stacks, floors, footprints.size());
    std::vector<std::size_t> base(stacks.size());
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = i;
    const auto areaOf = [&](std::size_t s) {
        const FloorFootprint& f = footprints[stacks[s].Footprint];
        return f.Length * f.Width;
    };
    // The weight is negated so that an ascending sort puts heavier stacks first; an unknown weight
    // counts as 0 and sorts with the lightest.
    const auto heavier = [&](std::size_t s) { return -stacks[s].Kg.value_or(0); };
    using Key = std::tuple<std::int32_t, double, double, std::size_t>;
    // Each key puts higher stops first, since they are loaded first, then breaks ties by area and
    // weight in a different order. The stack's index comes last, so every order is total and the
    // same on every run.
    const std::function<Key(std::size_t)> keys[] = {
        [&](std::size_t s) {
            return Key(-stacks[s].Stop, -static_cast<double>(areaOf(s)), heavier(s), s);
        },
        [&](std::size_t s) {
            return Key(-stacks[s].Stop, heavier(s), -static_cast<double>(areaOf(s)), s);
        },
        [&](std::size_t s) {
            return Key(-stacks[s].Stop, static_cast<double>(areaOf(s)), heavier(s), s);
        },
    };
    std::vector<std::vector<std::size_t>> loads;
    for (const bool tightest : {false, true})
        for (const auto& key : keys) {
            // Once a packing meets the lower bound, no order can do better, so the remaining
            // orders are skipped.
            if (static_cast<std::int64_t>(loads.size()) == bound)
                break;
            std::vector<std::size_t> order = base;
            std::stable_sort(order.begin(), order.end(),
                             [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
            std::vector<Filling> found = filler.Fit(order, tightest);
            // A later packing replaces the kept one only when it uses strictly fewer vehicles.
            if (loads.empty() || found.size() < loads.size()) {
                loads.clear();
                for (Filling& f : found)
                    loads.push_back(std::move(f.Stacks));
            }
        }
    plan.Proven = static_cast<std::int64_t>(loads.size()) == bound;
    // Exact runs only for at most ExactStacks stacks, and never for more than 20, because it
    // tabulates every subset and walks up to 3^n pairs of subsets.
    if (!plan.Proven && stacks.size() <= std::min<std::size_t>(budget.ExactStacks, 20)) {
        std::vector<std::vector<std::size_t>> exact = Exact(filler, stacks.size());
        if (!exact.empty()) {
            // Exact's count is the fewest, so when it is not fewer the heuristic already has that
            // count and its loads are kept. Loads taken from Exact are put in the first key's
            // order, both within each load and among loads by their first stack.
            if (exact.size() < loads.size()) {
                for (std::vector<std::size_t>& load : exact)
                    std::stable_sort(load.begin(), load.end(), [&](std::size_t a, std::size_t b) {
                        return keys[0](a) < keys[0](b);
                    });
                std::sort(exact.begin(), exact.end(), [&](const auto& a, const auto& b) {
                    return keys[0](a.front()) < keys[0](b.front());
                });
                loads = std::move(exact);
            }
            // Either way the count now equals the exhaustive minimum, and that minimum becomes the
            // lower bound.
            plan.Proven = true;
            plan.LowerBound = static_cast<std::int64_t>(loads.size());
        }
    }

    // Every load is laid out by LayOutVehicle, using the shared stacks and stop tables.
    const VehicleLayoutInput input{vehicle, pallets,           stacks,
                                   floors,  footprints.size(), budget.BalanceSteps};
    for (const std::vector<std::size_t>& load : loads)
        plan.Vehicles.push_back(LayOutVehicle(input, load));
    return plan;
}

std::vector<TripPlan> PlanTrips(const Vehicle& vehicle,
                                const std::vector<std::vector<TripPallet>>& trips, unsigned threads,
                                const TripBudget& budget) {
    std::vector<TripPlan> plans(trips.size());
    // Each thread takes the next trip index from the shared counter, so every trip is planned once
    // and written to its own slot, and the plans keep the trips' order whichever thread runs them.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t t = next++; t < trips.size(); t = next++)
            plans[t] = PlanTrip(vehicle, trips[t], budget);
    };
    // The calling thread works too, so `threads` includes it. A value of 0 acts as 1, and no more
    // helper threads start than there are trips.
    const unsigned helpers =
        std::min<unsigned>(std::max(threads, 1u) - 1, static_cast<unsigned>(trips.size()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    // The plans are returned only after every helper thread has joined.
    for (std::thread& t : pool)
        t.join();
    return plans;
}

DayVehicles CountVehicles(const std::vector<TripPlan>& trips) {
    DayVehicles day;
    for (const TripPlan& trip : trips) {
        const auto vehicles = static_cast<std::int64_t>(trip.Vehicles.size());
        day.Vehicles += vehicles;
        ++day.Trips;
        // Trips whose count is not proven add only to the overall totals.
        if (trip.Proven) {
            day.ProvenVehicles += vehicles;
            ++day.ProvenTrips;
        }
    }
    return day;
}
