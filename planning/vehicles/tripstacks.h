#pragma once

#include "planning/vehicles/tripplan.h"

#include <cstddef>
#include <optional>
#include <vector>

// The stacks of a trip: each pallet on the floor, with another on it where both allow it.

struct TripStack {
    std::size_t Bottom = 0;
    std::optional<std::size_t> Top;
    // Index into the trip's footprints, each kept long side first.
    std::size_t Footprint = 0;
    std::int32_t Stop = 1;
    // Both pallets' gross; none when either's is not known.
    std::optional<double> Kg;
};

// Whether `top` may stand on `bottom` in `vehicle`: both allow it, the same stop, the top's
// footprint within the bottom's, the two under the roof with the room above them, the top no
// heavier than the bottom (where both are known) and the two within the payload.
bool MayStandOn(const Vehicle& vehicle, const TripPallet& bottom, const TripPallet& top);

// The stacks of the `accepted` pallets. The pallets that may stand in two tiers are paired
// largest first: each still free takes on it the largest, then heaviest, then tallest free
// pallet that may stand on it. `footprintOf[i]` is pallet i's footprint index.
std::vector<TripStack> StackPallets(const Vehicle& vehicle, const std::vector<TripPallet>& pallets,
                                    const std::vector<std::size_t>& accepted,
                                    const std::vector<std::size_t>& footprintOf);
