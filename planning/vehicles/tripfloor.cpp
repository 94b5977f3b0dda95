/*
 * Answers, for one trip's demand of several footprints, the least floor length any counts need and
 * the stretches holding them. Each footprint gets a single-footprint MixedFloor, or rows of its
 * densest way when that table passes the budget; then a table over all the demand is tried, else
 * over ever fewer of the most asked-for footprints. LeastLength and Arrangement put the mixed
 * table's share first and add each other footprint's own floor behind it.
 */
#include "planning/vehicles/tripfloor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

std::vector<std::int64_t> OnlyOne(std::size_t size, std::size_t f, std::int64_t count) {
    std::vector<std::int64_t> counts(size, 0);
    counts[f] = count;
    return counts;
}

ArrangedStretch ArrangedOf(const MixedFloor& table, std::size_t s) {
    const MixedStretch& stretch = table.Stretches()[s];
    ArrangedStretch arranged{stretch.Depth, {}};
    for (const std::size_t w : stretch.Lanes) {
        const StandingWay& way = table.Ways()[w];
        // A lane holds as many pallets as the depth takes: a 2400 mm stretch gives 800 mm pallets
        // 3 a lane, 1200 mm ones 2.
        arranged.Lanes.push_back({way, stretch.Depth / way.Along});
    }
    return arranged;
}

} // namespace

// One footprint on its own: its table, or rows of its closest way.
struct TripFloor::Own {
    std::size_t Footprint = 0;
    std::unique_ptr<MixedFloor> Table;
    std::optional<StandingWay> RowWay;
    std::int64_t PerRow = 0;
    // The most of it one floor holds.
    std::int64_t Most = 0;

    // Any count, as long as the floor it needs.
    std::int64_t Length(std::int64_t n) const {
        if (n <= 0)
            return 0;
        // A count above what the table was built for gives NoFloorHolds.
        if (Table)
            return Table->LeastLength(OnlyOne(Table->Most().size(), Footprint, n));
        if (!RowWay)
            return NoFloorHolds;
        // Whole rows: 7 pallets at 3 a row and 800 mm a row take 3 rows, 2400 mm.
        return (n + PerRow - 1) / PerRow * RowWay->Along;
    }
    // Counts above what one floor holds are refused even where rows would give a length.
    std::int64_t Least(std::int64_t n) const { return n > Most ? NoFloorHolds : Length(n); }
};

TripFloor::~TripFloor() = default;

TripFloor::TripFloor(std::int64_t floorLength, std::int64_t floorWidth,
                     std::vector<FloorFootprint> prints, const std::vector<std::int64_t>& demand,
                     FloorBudget budget)
    : footprints(std::move(prints)) {
    const std::size_t n = footprints.size();
    // demand is read for every footprint, so it needs an entry for each.
    inMixed.assign(n, 0);
    double area = 0;
    for (std::size_t f = 0; f < n; ++f) {
        auto o = std::make_unique<Own>();
        o->Footprint = f;
        area += static_cast<double>(demand[f]) * static_cast<double>(footprints[f].Length) *
                static_cast<double>(footprints[f].Width);
        auto table = std::make_unique<MixedFloor>(floorLength, floorWidth, footprints,
                                                  OnlyOne(n, f, demand[f]), budget);
        if (table->Built()) {
            o->Table = std::move(table);
        } else {
            // Rows of the way that stands the most pallets per millimetre of floor.
            for (const StandingWay& way : table->Ways()) {
                // Densities compared by cross-multiplying PerRow / Along: on a 2000 mm floor a
                // 1200 x 800 pallet stands 2 per 1200 mm lengthwise, 1 per 800 mm crosswise; 1 x
                // 1200 is not above 2 x 800, so lengthwise stays, as does the earlier way on a
                // tie.
                const std::int64_t perRow = floorWidth / way.Across;
                if (!o->RowWay || perRow * o->RowWay->Along > o->PerRow * way.Along) {
                    o->RowWay = way;
                    o->PerRow = perRow;
                }
            }
        }
        // The floor holds counts up to some most, and no count above it.
        std::int64_t low = 0, high = demand[f];
        while (low < high) {
            // The largest count up to the demand that fits; mid rounds up so low = mid always
            // moves. Lengths fitting up to 22 of a demand of 30 give Most 22.
            const std::int64_t mid = low + (high - low + 1) / 2;
            if (o->Length(mid) <= floorLength)
                low = mid;
            else
                high = mid - 1;
        }
        o->Most = low;
        // Each footprint's whole demand alone, even past one floor, bounds the length from below,
        // as does the total pallet area over the floor width, rounded up.
        if (demand[f] > 0)
            lowerLength = std::max(lowerLength, o->Length(demand[f]));
        own.push_back(std::move(o));
    }
    lowerLength = std::max(
        lowerLength, static_cast<std::int64_t>(std::ceil(area / static_cast<double>(floorWidth))));

    // The table of every mixture of all the demand, which also bounds the floor it needs.
    auto whole = std::make_unique<MixedFloor>(floorLength, floorWidth, footprints, demand, budget);
    // Built, the full table takes every footprint, and its length for all the demand is a bound
    // too.
    if (whole->Built()) {
        const std::int64_t length = whole->LeastLength(demand);
        if (length != NoFloorHolds)
            lowerLength = std::max(lowerLength, length);
        mixed = std::move(whole);
        inMixed.assign(n, 1);
        allMixed = true;
        return;
    }
    // One floor's mixtures of as many of the most asked-for footprints as the budget allows.
    std::vector<std::size_t> byDemand(n);
    std::iota(byDemand.begin(), byDemand.end(), std::size_t{0});
    std::stable_sort(byDemand.begin(), byDemand.end(),
                     [&demand](std::size_t a, std::size_t b) { return demand[a] > demand[b]; });
    std::size_t asked = 0;
    for (const std::int64_t d : demand)
        asked += d > 0 ? 1 : 0;
    // Each try drops the least asked-for footprint, ties kept in footprint order, and caps counts
    // at each footprint's Most. Every MixedFloor gets the whole budget anew; k never drops below
    // 2.
    for (std::size_t k = asked; k >= 2; --k) {
        std::vector<std::int64_t> most(n, 0);
        for (std::size_t i = 0; i < k; ++i)
            most[byDemand[i]] = own[byDemand[i]]->Most;
        auto table =
            std::make_unique<MixedFloor>(floorLength, floorWidth, footprints, most, budget);
        if (!table->Built())
            continue;
        mixed = std::move(table);
        for (std::size_t i = 0; i < k; ++i)
            inMixed[byDemand[i]] = 1;
        allMixed = k == asked;
        return;
    }
    // No mixed table: allMixed holds only when at most one footprint is asked for.
    allMixed = asked <= 1;
}

std::int64_t TripFloor::LeastLength(const std::vector<std::int64_t>& counts) const {
    std::int64_t length = 0;
    if (mixed) {
        std::vector<std::int64_t> part(counts.size(), 0);
        for (std::size_t f = 0; f < counts.size(); ++f)
            if (inMixed[f])
                part[f] = counts[f];
        // A count past the mixed table's Most makes the whole answer NoFloorHolds.
        length = mixed->LeastLength(part);
        if (length == NoFloorHolds)
            return NoFloorHolds;
    }
    for (std::size_t f = 0; f < counts.size(); ++f) {
        if (inMixed[f])
            continue;
        const std::int64_t alone = own[f]->Least(counts[f]);
        if (alone == NoFloorHolds)
            return NoFloorHolds;
        // Footprints outside the table stand behind the mixed part, so lengths add.
        length += alone;
    }
    return length;
}

std::vector<ArrangedStretch> TripFloor::Arrangement(const std::vector<std::int64_t>& counts) const {
    std::vector<ArrangedStretch> stretches;
    if (mixed) {
        std::vector<std::int64_t> part(counts.size(), 0);
        for (std::size_t f = 0; f < counts.size(); ++f)
            if (inMixed[f])
                part[f] = counts[f];
        for (const std::size_t s : mixed->Arrangement(part))
            stretches.push_back(ArrangedOf(*mixed, s));
    }
    for (std::size_t f = 0; f < counts.size(); ++f) {
        const Own& o = *own[f];
        if (inMixed[f] || counts[f] <= 0)
            continue;
        if (o.Table) {
            for (const std::size_t s : o.Table->Arrangement(OnlyOne(counts.size(), f, counts[f])))
                stretches.push_back(ArrangedOf(*o.Table, s));
            continue;
        }
        // Rows of PerRow single-pallet lanes, the last holding the rest: 7 at 3 a row gives 3, 3
        // and 1.
        for (std::int64_t left = counts[f]; left > 0; left -= o.PerRow) {
            ArrangedStretch row{o.RowWay->Along, {}};
            for (std::int64_t k = 0; k < std::min(left, o.PerRow); ++k)
                row.Lanes.push_back({*o.RowWay, 1});
            stretches.push_back(std::move(row));
        }
    }
    return stretches;
}

// Sorted distinct depths of the mixed table's stretches, of footprints outside it their own
// tables' stretches or row depth.
std::vector<std::int64_t> TripFloor::Depths() const {
    std::vector<std::int64_t> depths;
    const auto add = [&depths](const MixedFloor& table) {
        for (const MixedStretch& s : table.Stretches())
            depths.push_back(s.Depth);
    };
    if (mixed)
        add(*mixed);
    for (std::size_t f = 0; f < own.size(); ++f) {
        if (inMixed[f])
            continue;
        if (own[f]->Table)
            add(*own[f]->Table);
        else if (own[f]->RowWay)
            depths.push_back(own[f]->RowWay->Along);
    }
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    return depths;
}
