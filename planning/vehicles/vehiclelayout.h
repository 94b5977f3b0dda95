#pragma once

#include "planning/vehicles/tripfloor.h"
#include "planning/vehicles/tripplan.h"
#include "planning/vehicles/tripstacks.h"

#include <cstdint>
#include <vector>

// One vehicle of a trip laid out: each stop's stacks in the stretches the floor table gives,
// stops from the front wall in reverse order of delivery, and then the loading order's freedom
// (which of a stop's stretches goes first, which of a stop's stacks of one footprint stands in
// which place) spent on the vehicle's balance.

struct VehicleLayoutInput {
    const Vehicle& V;
    const std::vector<TripPallet>& Pallets;
    const std::vector<TripStack>& Stacks;
    const StopFloors& Floors;
    std::size_t FootprintCount = 0;
    std::int64_t BalanceSteps = 0;
};

LoadedVehicle LayOutVehicle(const VehicleLayoutInput& input,
                            const std::vector<std::size_t>& stacksOnBoard);
