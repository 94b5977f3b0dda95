#pragma once

#include "planning/vehicles/loadbalance.h"
#include "planning/vehicles/mixedfloor.h"
#include "planning/vehicles/vehicles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The vehicles of a trip: the pallets of one or more customers that leave together, each
// customer a stop, planned onto the fewest vehicles of one kind a forklift can load.
//
// - Each vehicle is loaded through its doors from the front wall in stretches (see
//   mixedfloor.h): rows across and lanes along, of pallets of different footprints.
// - The pallets of the last stop go in first, so that at each stop its pallets come out at the
//   doors without another stop's pallets being moved: a stretch holds one stop's pallets.
// - A pallet stands on another only where both allow it, its footprint within the one below,
//   of the same stop, no heavier than the one below, and the two with the room above them under
//   the roof.
// - Every pallet passes the doors, stands under the roof with the room above it, and the
//   pallets of a vehicle weigh no more than its payload.
// - The load's centre of gravity and what it puts on a semi-trailer's kingpin and axle group
//   are worked out for each vehicle; within the freedom the loading order leaves (which
//   stretch of a stop goes first, which pallet of a stop and footprint stands where), heavy
//   pallets are placed so that every limit holds, and where no such order can, the vehicle says
//   which limit it breaks.
// All in millimetres and kilograms; the same trip gives the same plan on every machine: the
// work is counted in steps, never timed.

// A loaded pallet of the trip, as the caller knows it.
struct TripPallet {
    // The footprint on the floor (the larger of the pallet and its load) and the height from the
    // floor to the top of the load.
    std::int64_t Length = 0, Width = 0;
    double Height = 0;
    std::optional<double> GrossKg;
    // May stand in two tiers (under or on another pallet).
    bool MayStack = false;
    // The stop it is delivered at: 1 first; the highest goes in first.
    std::int32_t Stop = 1;
    // The caller's own ids, carried through untouched.
    std::int64_t Order = 0, Customer = 0;
};

// Why a pallet goes in no vehicle of the kind.
enum class TripRefusal {
    None,
    // A size that is not a positive finite number within LargestVehicleMm, or a weight that is
    // negative or not finite.
    BadSizes,
    TallerThanDoor,
    WiderThanDoor, // both of its sides are wider than the opening
    TooTall,       // with the room above it, taller than the inside
    OffFloor,      // stands no way on the floor
    TooHeavy,      // heavier than the payload
};

struct LoadedPallet {
    // Its index in the trip's pallets.
    std::size_t Pallet = 0;
    // In loading order, from 1 in each vehicle.
    std::int64_t Number = 0;
    // x along the floor from the front wall, y across it from the left wall; the extents as it
    // stands; turned when its length runs across the vehicle.
    std::int64_t X = 0, Y = 0, AlongX = 0, AlongY = 0;
    bool Turned = false;
    // 0 on the floor, 1 on the pallet below it, whose top is its base.
    std::int32_t Tier = 0;
    double Base = 0;
    std::int32_t Stop = 1;
};

// How the load's weight lies, with the freedom of the loading order spent on it.
struct VehicleBalance {
    // False where a pallet's weight is not known: nothing is worked out then.
    bool Known = false;
    LoadBalance Figures;
    // Limits broken, and it is proven that no order the stops allow keeps them: the heaviest
    // pallets as far towards the side the limit wants still break it.
    bool NoOrderHolds = false;
};

struct LoadedVehicle {
    // In loading order.
    std::vector<LoadedPallet> Pallets;
    // From the front wall to the back of the last stretch.
    std::int64_t LengthUsed = 0;
    // The stops it serves, in the order it reaches them.
    std::vector<std::int32_t> Stops;
    // None when a pallet's weight is not known.
    std::optional<double> GrossKg;
    VehicleBalance Balance;
};

struct RefusedPallet {
    std::size_t Pallet = 0;
    TripRefusal Why = TripRefusal::None;
};

struct TripPlan {
    std::vector<LoadedVehicle> Vehicles;
    std::vector<RefusedPallet> Refused;
    // No loading of the pallets taken by stretches with the stops apart takes fewer vehicles
    // than this: the weight, the floor's area and each stop's least floor length bound it, and
    // an exhaustive search of a small trip sets it to its count.
    std::int64_t LowerBound = 0;
    // The count is the fewest any loading by stretches with the stops apart allows: searched
    // exhaustively, or met by the lower bound.
    bool Proven = false;
    // Stretches mixed footprints; false when the trip was too large to weigh the mixtures and
    // each footprint got stretches of its own.
    bool Mixed = true;
};

struct TripBudget {
    // For each table of floor lengths.
    FloorBudget Floor;
    // Trips of up to this many stacks are searched exhaustively when the first fit does not
    // meet the lower bound.
    std::size_t ExactStacks = 12;
    // Orders of the load weighed for its balance, per vehicle.
    std::int64_t BalanceSteps = 2'000'000;
};

// The vehicles `vehicle` takes `pallets` in. A vehicle the table would refuse loads nothing:
// every pallet is refused as OffFloor.
TripPlan PlanTrip(const Vehicle& vehicle, const std::vector<TripPallet>& pallets,
                  const TripBudget& budget = {});

// Each trip planned on its own, on up to `threads` threads at once; the plans are those
// PlanTrip gives, in the trips' order.
std::vector<TripPlan> PlanTrips(const Vehicle& vehicle,
                                const std::vector<std::vector<TripPallet>>& trips,
                                unsigned threads = 1, const TripBudget& budget = {});

// The day's vehicles, the one figure every report gives, and how many of them are in trips
// whose count is proven fewest.
struct DayVehicles {
    std::int64_t Vehicles = 0, ProvenVehicles = 0;
    std::int64_t Trips = 0, ProvenTrips = 0;
};
DayVehicles CountVehicles(const std::vector<TripPlan>& trips);
