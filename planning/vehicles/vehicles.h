#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The opening the load passes at the doors, in millimetres: a pallet goes in upright, at its
// own height, with the side that stands across the vehicle through the width.
struct DoorOpening {
    double Width = 0, Height = 0;
};

// How a semi-trailer rests on the road: on the tractor through its kingpin, and on its axle
// group. Positions are along the floor from the front wall of the load space (the kingpin lies
// under the floor near the front, the axle group's middle further back); the empty trailer's own
// share on each, and the most each may carry in all, laden. Millimetres and kilograms.
struct AxleLayout {
    double KingpinMm = 0, AxlesMm = 0;
    double EmptyKingpinKg = 0, EmptyAxlesKg = 0;
    double KingpinLimitKg = 0, AxlesLimitKg = 0;
};

// A vehicle the pallets of an order leave the plant in: the load space's inner sizes, the
// payload, its doors, and the room a forklift needs. Millimetres and kilograms.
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
    // The same for the width (play between the pallets of a row and the walls, so the forklift
    // sets the last one down without scraping) and for the height (room above the load to lift
    // a pallet off the forks, on the floor or onto another one). Kept by the named vehicles
    // only, as the length's is.
    std::int32_t WidthClearance = 0, HeightClearance = 0;
    // The door opening; none where the doors open the whole inner section.
    std::optional<DoorOpening> Door = std::nullopt;
    // A semi-trailer's kingpin and axle group, where the program knows them.
    std::optional<AxleLayout> Axles = std::nullopt;
    // The farthest the load's centre of gravity may lie from the middle of the floor, as a share
    // of the inner length (0.05 for 5 %); none where nothing bounds it.
    std::optional<double> CentreBand = std::nullopt;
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
// of at most LargestVehicleMm, a payload that is not positive and finite, a clearance that
// leaves no floor or no height, a door that is not a positive size within the inner section,
// and axles whose figures are not finite, whose kingpin does not stand ahead of the axle group,
// or whose limits do not carry the empty trailer; a centre band outside (0, 0.5].
enum class VehicleRefusal {
    None,
    EmptyName,
    NameTaken,
    BadSize,
    BadPayload,
    BadClearance,
    BadDoor,
    BadAxles,
    BadCentreBand
};
VehicleRefusal CheckVehicle(const Vehicle& vehicle);
VehicleRefusal CheckNewVehicle(const std::vector<Vehicle>& table, const Vehicle& vehicle);

// The floor the pallets may stand on, in whole millimetres: the inner length and width less
// their clearances, each cut down to a whole millimetre so that a plan never stands a pallet
// past a wall.
std::int64_t UsableFloorLength(const Vehicle& vehicle);
std::int64_t UsableFloorWidth(const Vehicle& vehicle);

// The doors a load passes: the vehicle's own, or the whole inner section.
DoorOpening DoorOf(const Vehicle& vehicle);

// The tallest a stack may stand: the inner height less the room above it.
double UsableHeight(const Vehicle& vehicle);
