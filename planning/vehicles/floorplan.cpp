/*
 * Turns a floor arrangement into pallet positions for a drawing or a loading list. RowsFloorPlan
 * lays out the stretches of a rows plan one after another from the front wall. SideLoadedFloor
 * asks the layer advisor for the best arrangement of pallets on the floor, treating them as
 * bundles on a layer. Both sort their pallets by x then y, and both keep the counts but leave the
 * list empty above MaxListedFloorPallets.
 */
#include "planning/vehicles/floorplan.h"

#include "planning/advisor/layeradvisor.h"

#include <algorithm>
#include <limits>
#include <tuple>

FloorPlan RowsFloorPlan(const RowPlan& rows, std::int64_t palletLength, std::int64_t palletWidth) {
    FloorPlan plan;
    plan.Pallets = rows.Pallets;
    plan.LengthUsed = rows.LengthUsed;
    plan.Rows = rows.Rows;
    // Counts and rows are copied even when the list is skipped, so the totals stay available.
    if (rows.Pallets > MaxListedFloorPallets)
        return plan;
    const bool square = palletLength == palletWidth;
    const FloorPallet along{0, 0, palletLength, palletWidth, false};
    // A square pallet looks the same when turned, so it is never marked turned.
    const FloorPallet across{0, 0, palletWidth, palletLength, !square};
    std::int64_t x = 0;
    for (const FloorRow& row : rows.Rows) {
        std::vector<FloorPallet> stretch;
        // Adds count pallets in a line along x, starting where the current stretch starts, each
        // one pallet depth further on.
        const auto lane = [&](const FloorPallet& pallet, std::int64_t y, std::int64_t count) {
            for (std::int64_t i = 0; i < count; ++i)
                stretch.push_back(
                    {x + i * pallet.AlongX, y, pallet.AlongX, pallet.AlongY, pallet.Turned});
        };
        switch (row.Kind) {
        case RowKind::Lengthwise:
        case RowKind::Crosswise: {
            const FloorPallet& pallet = row.Kind == RowKind::Crosswise ? across : along;
            // One pallet per rank across the vehicle, placed from the left wall in steps of the
            // pallet's side across.
            for (std::int64_t i = 0; i < row.Pallets; ++i)
                lane(pallet, i * pallet.AlongY, 1);
            break;
        }
        case RowKind::Lanes:
            // Lengthwise lanes take y from 0 in steps of the pallet width, and crosswise lanes
            // follow them in steps of the pallet length. Two lengthwise lanes of three 1200 x 800
            // pallets sit at y 0 and 800, and at x 0, 1200 and 2400 from the stretch start.
            for (std::int64_t i = 0; i < row.LengthwiseLanes; ++i)
                lane(along, i * palletWidth, row.PerLengthwiseLane);
            for (std::int64_t i = 0; i < row.CrosswiseLanes; ++i)
                lane(across, row.LengthwiseLanes * palletWidth + i * palletLength,
                     row.PerCrosswiseLane);
            break;
        }
        // The forklift sets down what stands nearest the front wall first, so nothing set down
        // later has to pass over a pallet already standing.
        std::stable_sort(stretch.begin(), stretch.end(),
                         [](const FloorPallet& a, const FloorPallet& b) {
                             return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
                         });
        // Sorted within each stretch only, so the stretches stay in order from the front wall.
        plan.Placed.insert(plan.Placed.end(), stretch.begin(), stretch.end());
        // The next stretch starts where this one's depth ends.
        x += row.Depth;
    }
    return plan;
}

SideFloor SideLoadedFloor(std::int64_t floorLength, std::int64_t floorWidth,
                          std::int64_t palletLength, std::int64_t palletWidth,
                          const AdvisorBudget& budget) {
    SideFloor side;
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    // Sizes that are not positive or do not fit std::int32_t give an empty floor marked proven,
    // since no pallet can be placed. The check also keeps every value within std::int32_t for the
    // advisor.
    if (floorLength <= 0 || floorWidth <= 0 || palletLength <= 0 || palletWidth <= 0 ||
        floorLength > Largest || floorWidth > Largest || palletLength > Largest ||
        palletWidth > Largest) {
        side.Proven = true;
        return side;
    }
    const BestLayer layer = FindBestLayer(
        static_cast<std::int32_t>(floorLength), static_cast<std::int32_t>(floorWidth),
        static_cast<std::int32_t>(palletLength), static_cast<std::int32_t>(palletWidth), budget);
    side.Plan.Pallets = layer.Count;
    side.Proven = layer.Optimal;
    side.UpperBound = layer.UpperBound;
    // The length used is the farthest reach along x of any non-empty block: its X plus its columns
    // times the length each pallet takes along x.
    for (const BundleBlock& b : layer.Blocks)
        if (b.Columns > 0 && b.Rows > 0)
            side.Plan.LengthUsed =
                std::max(side.Plan.LengthUsed, b.X + b.Columns * std::int64_t{b.LengthAlongX});
    // With the list skipped, the count, bound and length used are still returned.
    if (layer.Count > MaxListedFloorPallets || layer.Placements.empty())
        return side;
    // A placement is turned when the pallet is not square and its length does not run along x.
    for (const Placement& p : layer.Placements)
        side.Plan.Placed.push_back({p.X, p.Y, p.LengthAlongX, p.WidthAlongY,
                                    palletLength != palletWidth && p.LengthAlongX != palletLength});
    // Sorted by x then y, the order a forklift working along the side sets the pallets down.
    std::sort(side.Plan.Placed.begin(), side.Plan.Placed.end(),
              [](const FloorPallet& a, const FloorPallet& b) {
                  return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
              });
    return side;
}
