#pragma once

#include "planning/advisor/layertypes.h"
#include "planning/vehicles/floorrows.h"

#include <cstdint>
#include <vector>

// The pallets on a vehicle's floor, seen from above: x along the vehicle from the front wall
// towards the doors, y across it from the left wall, whole millimetres.

struct FloorPallet {
    std::int64_t X = 0, Y = 0;
    std::int64_t AlongX = 0, AlongY = 0;
    // Standing crosswise: the pallet's length runs across the vehicle.
    bool Turned = false;
    friend bool operator==(const FloorPallet&, const FloorPallet&) = default;
};

// Above this many pallets a floor is not listed pallet by pallet: no drawing of it could be
// read. Only a vehicle of made-up sizes gets there.
inline constexpr std::int64_t MaxListedFloorPallets = 10'000;

struct FloorPlan {
    std::int64_t Pallets = 0;
    std::int64_t LengthUsed = 0; // from the front wall to the back of the last pallet
    // The stretches of a floor loaded through the doors; empty for a floor loaded from the side.
    std::vector<FloorRow> Rows;
    // In loading order; empty above MaxListedFloorPallets.
    std::vector<FloorPallet> Placed;
};

// The stretches' pallets, stretch by stretch from the front wall; within a stretch the pallets
// nearest the front wall first, each rank from the left wall.
FloorPlan RowsFloorPlan(const RowPlan& rows, std::int64_t palletLength, std::int64_t palletWidth);

// The floor of a vehicle loaded from the side: the layer advisor's best arrangement of the
// pallets on the floor (as it arranges bundles on a pallet), in the order a forklift working
// along the side sets them down: from the front wall, each stretch from the left wall.
struct SideFloor {
    FloorPlan Plan;
    // The advisor proved that no arrangement holds more.
    bool Proven = false;
    // No arrangement holds more than this.
    std::int64_t UpperBound = 0;
};
SideFloor SideLoadedFloor(std::int64_t floorLength, std::int64_t floorWidth,
                          std::int64_t palletLength, std::int64_t palletWidth,
                          const AdvisorBudget& budget = {});
