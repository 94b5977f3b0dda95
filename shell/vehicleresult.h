#pragma once

#include "planning/vehicles/floorplan.h"
#include "planning/vehicles/loadbalance.h"
#include "planning/vehicles/vehicleload.h"
#include "planning/vehicles/vehicles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the user chose for shipping: the vehicle, whether pallets may stand two high, and whether
// the vehicle is loaded from the side (a curtainsider opened) rather than through the doors.
struct VehicleChoice {
    Vehicle Choice;
    std::int32_t TiersAllowed = 1;
    bool SideLoading = false;
};

// The vehicles an order takes and how the pallets stand in them, made from a calculation.
struct VehiclePlan {
    VehicleChoice Choice;
    // The loaded pallet as it stands on the floor: the larger of the pallet and its load with
    // the trimmed overhangs, whole millimetres (a fraction rounds up, so the plan never stands
    // a pallet over another).
    std::int64_t FootprintLength = 0, FootprintWidth = 0;
    double LoadedHeight = 0;
    std::optional<double> PalletGrossKg; // a full pallet's, when the weights are known
    // The floor the pallets may use (the clearance taken off) and the pallets on it.
    std::int64_t FloorLength = 0, FloorWidth = 0;
    FloorPlan Floor;
    // What rows give, and what the best arrangement from the side gives: the two differ on a
    // floor where pallets side by side in one row could stand different ways.
    std::int64_t RowPallets = 0;
    std::int64_t SidePallets = 0;
    bool SideProven = false;
    std::int64_t SideUpperBound = 0;
    VehicleCapacity Capacity;
    // With an order: its pallets (the part-filled last one included) and the vehicles they fill.
    std::optional<std::int64_t> OrderPallets;
    std::optional<OrderVehicles> Order;
    // Where the first vehicle's load lies, as the plan loads it (the pallets alike, from the
    // front wall); none without the weights.
    std::optional<LoadBalance> Balance;
    // The lines after the result lines and the weights; they end with the answer: the pallets
    // a vehicle takes and, with an order, the vehicles.
    std::vector<std::string> Lines;
    // The limits the first vehicle's load breaks, each in a few words (the lines say them in
    // full): a warning a front end shows beside the answer.
    std::vector<std::string> Warnings;
};
