#include "planning/vehicles/mixedfloor.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// The ways each footprint asked for stands on the floor: lengthwise, and crosswise when turning
// it changes anything; a way that passes the floor's length or width, or that the doors do not
// let in, is left out.
std::vector<StandingWay> WaysOf(std::int64_t floorLength, std::int64_t floorWidth,
                                const std::vector<FloorFootprint>& footprints,
                                const std::vector<std::int64_t>& most) {
    std::vector<StandingWay> ways;
    for (std::size_t f = 0; f < footprints.size(); ++f) {
        const FloorFootprint& p = footprints[f];
        if (most[f] <= 0 || p.Length <= 0 || p.Width <= 0)
            continue;
        const bool square = p.Length == p.Width;
        if ((p.Turns != PalletTurns::CrosswiseOnly || square) && p.Width <= floorWidth &&
            p.Length <= floorLength)
            ways.push_back({f, p.Length, p.Width, false});
        if (!square && p.Turns != PalletTurns::LengthwiseOnly && p.Length <= floorWidth &&
            p.Width <= floorLength)
            ways.push_back({f, p.Width, p.Length, true});
    }
    return ways;
}

// The least common multiple of `a` and `b`, or `beyond` when it passes it.
std::int64_t CommonMultiple(std::int64_t a, std::int64_t b, std::int64_t beyond) {
    const std::int64_t step = a / std::gcd(a, b);
    if (step > beyond / b)
        return beyond;
    return std::min(step * b, beyond);
}

} // namespace

MixedFloor::MixedFloor(std::int64_t floorLength, std::int64_t floorWidth,
                       std::vector<FloorFootprint> footprints, std::vector<std::int64_t> asked,
                       FloorBudget budget)
    : most(std::move(asked)) {
    most.resize(footprints.size(), 0);
    for (std::int64_t& m : most)
        m = std::max<std::int64_t>(m, 0);
    if (!Enumerate(floorLength, floorWidth, footprints, budget.Steps))
        return;

    // Counts are laid out one footprint after another, the first varying fastest; a count of
    // fewer pallets of each footprint comes before any count of more.
    std::size_t states = 1;
    strides.assign(most.size(), 0);
    for (std::size_t f = 0; f < most.size(); ++f) {
        strides[f] = states;
        const auto digits = static_cast<std::size_t>(most[f] + 1);
        if (states > static_cast<std::size_t>(budget.Steps) / digits)
            return;
        states *= digits;
    }
    // Each count tries each stretch, reading each footprint's count.
    std::int64_t dimensions = 0;
    for (const std::int64_t m : most)
        dimensions += m > 0 ? 1 : 0;
    const std::int64_t work =
        static_cast<std::int64_t>(states) *
        static_cast<std::int64_t>(std::max<std::size_t>(stretches.size(), 1)) *
        std::max<std::int64_t>(dimensions, 1);
    if (work > budget.Steps - steps) {
        steps += work;
        return;
    }
    steps += work;

    least.assign(states, NoFloorHolds);
    count.assign(states, 0);
    via.assign(states, -1);
    least[0] = 0;
    std::vector<std::int64_t> digits(most.size(), 0);
    for (std::size_t index = 1; index < states; ++index) {
        for (std::size_t f = 0; f < digits.size(); ++f) {
            if (digits[f] < most[f]) {
                ++digits[f];
                break;
            }
            digits[f] = 0;
        }
        std::int64_t best = NoFloorHolds;
        std::int32_t bestCount = 0, bestVia = -1;
        for (std::size_t s = 0; s < stretches.size(); ++s) {
            const MixedStretch& stretch = stretches[s];
            std::size_t before = 0;
            bool holdsSome = false;
            for (std::size_t f = 0; f < digits.size(); ++f) {
                const std::int64_t left = digits[f] - stretch.Holds[f];
                holdsSome = holdsSome || (digits[f] > 0 && stretch.Holds[f] > 0);
                if (left > 0)
                    before += static_cast<std::size_t>(left) * strides[f];
            }
            if (!holdsSome || least[before] == NoFloorHolds)
                continue;
            const std::int64_t length = least[before] + stretch.Depth;
            const std::int32_t stretchCount = count[before] + 1;
            if (length < best || (length == best && stretchCount < bestCount)) {
                best = length;
                bestCount = stretchCount;
                bestVia = static_cast<std::int32_t>(s);
            }
        }
        least[index] = best;
        count[index] = bestCount;
        via[index] = bestVia;
    }
    built = true;
}

bool MixedFloor::Enumerate(std::int64_t floorLength, std::int64_t floorWidth,
                           const std::vector<FloorFootprint>& footprints, std::int64_t budget) {
    if (floorLength <= 0 || floorWidth <= 0)
        return true;
    ways = WaysOf(floorLength, floorWidth, footprints, most);
    if (ways.empty())
        return true;
    std::int64_t narrowest = ways.front().Across;
    for (const StandingWay& w : ways)
        narrowest = std::min(narrowest, w.Across);

    // Every lane set no further lane fits beside: a set with room for one more holds no more
    // than the set with it.
    std::vector<std::vector<std::size_t>> sets;
    std::vector<std::size_t> lanes;
    bool withinBudget = true;
    const auto grow = [&](auto&& self, std::size_t from, std::int64_t room) -> void {
        if (++steps > budget) {
            withinBudget = false;
            return;
        }
        if (room < narrowest) {
            sets.push_back(lanes);
            return;
        }
        for (std::size_t w = from; w < ways.size() && withinBudget; ++w) {
            if (ways[w].Across > room)
                continue;
            lanes.push_back(w);
            self(self, w, room - ways[w].Across);
            lanes.pop_back();
        }
        // Room is left, but for no way from `from` on: a way before it would fit, and the set
        // with it is met on that way's own branch.
    };
    grow(grow, 0, floorWidth);
    if (!withinBudget)
        return false;

    // Each set at every depth one of its lanes ends a pallet at. A stretch whose lanes all end
    // a pallet at some depth inside it is two stretches one behind the other and is left out:
    // its lanes' pallet lengths have no common multiple short of its depth.
    std::vector<MixedStretch> found;
    for (const std::vector<std::size_t>& set : sets) {
        std::vector<std::int64_t> depths;
        for (const std::size_t w : set)
            for (std::int64_t d = ways[w].Along; d <= floorLength; d += ways[w].Along)
                depths.push_back(d);
        std::sort(depths.begin(), depths.end());
        depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
        for (const std::int64_t depth : depths) {
            if (++steps > budget)
                return false;
            MixedStretch stretch;
            stretch.Depth = depth;
            stretch.Holds.assign(most.size(), 0);
            std::int64_t common = 1;
            for (const std::size_t w : set) {
                if (ways[w].Along > depth)
                    continue;
                stretch.Lanes.push_back(w);
                common = CommonMultiple(common, ways[w].Along, depth + 1);
                std::int64_t& holds = stretch.Holds[ways[w].Footprint];
                holds = std::min(most[ways[w].Footprint], holds + depth / ways[w].Along);
            }
            if (stretch.Lanes.empty() || common < depth)
                continue;
            found.push_back(std::move(stretch));
        }
    }

    // A stretch that holds no more of any footprint than a shallower or as deep one is never
    // needed.
    std::sort(found.begin(), found.end(), [](const MixedStretch& a, const MixedStretch& b) {
        return std::tie(a.Depth, b.Holds, a.Lanes) < std::tie(b.Depth, a.Holds, b.Lanes);
    });
    for (MixedStretch& candidate : found) {
        bool needed = true;
        for (const MixedStretch& kept : stretches) {
            if (++steps > budget)
                return false;
            bool covers = true;
            for (std::size_t f = 0; f < most.size() && covers; ++f)
                covers = kept.Holds[f] >= candidate.Holds[f];
            if (covers) {
                needed = false;
                break;
            }
        }
        if (needed)
            stretches.push_back(std::move(candidate));
    }
    return true;
}

std::size_t MixedFloor::IndexOf(const std::vector<std::int64_t>& counts) const {
    std::size_t index = 0;
    for (std::size_t f = 0; f < strides.size(); ++f)
        index += static_cast<std::size_t>(counts[f]) * strides[f];
    return index;
}

std::int64_t MixedFloor::LeastLength(const std::vector<std::int64_t>& counts) const {
    if (!built || counts.size() != most.size())
        return NoFloorHolds;
    for (std::size_t f = 0; f < counts.size(); ++f)
        if (counts[f] < 0 || counts[f] > most[f])
            return NoFloorHolds;
    return least[IndexOf(counts)];
}

std::vector<std::size_t> MixedFloor::Arrangement(const std::vector<std::int64_t>& counts) const {
    std::vector<std::size_t> order;
    if (LeastLength(counts) == NoFloorHolds)
        return order;
    std::vector<std::int64_t> left = counts;
    for (std::size_t index = IndexOf(left); index != 0; index = IndexOf(left)) {
        const auto s = static_cast<std::size_t>(via[index]);
        order.push_back(s);
        for (std::size_t f = 0; f < left.size(); ++f)
            left[f] = std::max<std::int64_t>(0, left[f] - stretches[s].Holds[f]);
    }
    return order;
}
