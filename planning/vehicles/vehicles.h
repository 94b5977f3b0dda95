#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A vehicle the pallets of an order leave the plant in: the load space's inner sizes, the
// payload, and the play a forklift needs to set the last row down. Millimetres and kilograms.
struct Vehicle {
    std::string Name;
    // A short Latin name for the command line; empty for the user's own vehicles.
    std::string Key;
    double Length = 0, Width = 0, Height = 0; // inside the load space
    // The most the vehicle may carry; none when nobody said (a vehicle given by its sizes
    // alone), and then the weight never limits the count.
    std::optional<double> PayloadKg;
    // Floor length kept free of pallets: rows are set down by a forklift, which cannot put the
    // last one flush against the doors. The named vehicles keep it; a vehicle the user gives
    // by its sizes is taken at exactly those sizes.
    std::int32_t LengthClearance = 0;
};

// The common vehicles in the order --list-trucks and the window list them. Their sizes are the
// published ones: see the guide's section on vehicles for where each comes from.
const std::vector<Vehicle>& StandardVehicles();

// The vehicle called `name` in `table`, matched by its name or its key as pallets are (without
// spaces, in any letter case); nullptr when none is.
const Vehicle* FindVehicle(const std::vector<Vehicle>& table, std::string_view name);

// The largest inner size a vehicle may have: ten times the longest road train, well past any
// real load space, and small enough that counting rows of the smallest pallet stays instant.
inline constexpr double LargestVehicleMm = 200'000;

// Why a vehicle cannot be used or join a table, None when it can. Refused are a name with
// nothing but spaces, a name or key already used, a size that is not a positive finite number
// of at most LargestVehicleMm, a payload that is not positive and finite, and a clearance that
// leaves no floor.
enum class VehicleRefusal { None, EmptyName, NameTaken, BadSize, BadPayload, BadClearance };
VehicleRefusal CheckVehicle(const Vehicle& vehicle);
VehicleRefusal CheckNewVehicle(const std::vector<Vehicle>& table, const Vehicle& vehicle);

// The floor the pallets may stand on, in whole millimetres: the inner length less the
// clearance, and the inner width, each cut down to a whole millimetre so that a plan never
// stands a pallet past a wall.
std::int64_t UsableFloorLength(const Vehicle& vehicle);
std::int64_t UsableFloorWidth(const Vehicle& vehicle);
