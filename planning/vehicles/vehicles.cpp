#include "planning/vehicles/vehicles.h"

#include "planning/pallets.h"

#include <algorithm>
#include <cmath>

// Where the figures come from:
// - the semi-trailers: Directive 96/53/EC limits an articulated vehicle to 16.5 m, 2.55 m wide,
//   4 m high and 40 t on five axles; within it the body builders' standard load space is
//   13.6 m x 2.48 m, 2.7 m high (3.0 m on the low-deck mega trailer, whose coupling sits lower),
//   and 40 t less a tractor and trailer of about 16 t leaves the usual 24 t payload;
// - the swap body: EN 284, class C 745 (7.45 m outside, 2.55 m wide, 16 t gross, the body
//   about 2.5 t), whose floor takes six lengthwise rows of 1.2 m pallets: 7.3 m inside;
// - the containers: ISO 668 (rating 30 480 kg, the mass on the plates of boxes in service)
//   and the least inner sizes ISO 1894 allows for a general-purpose box (length 5867 and
//   11 998 mm, width 2330 mm, height the outside less 241 mm), so that a plan that fits them
//   fits any container built to the standard; payload the rating less the usual tare.
// The clearance is the program's own: 50 mm of play along the floor for the forklift.
const std::vector<Vehicle>& StandardVehicles() {
    constexpr std::int32_t Play = 50;
    static const std::vector<Vehicle> table = {
        {"Полуприцеп 13,6 м", "trailer", 13600, 2480, 2700, 24000, Play},
        {"Мега-полуприцеп 13,6 м", "mega", 13600, 2480, 3000, 24000, Play},
        {"Сменный кузов 7,2 м", "swap", 7300, 2480, 2700, 13500, Play},
        {"Контейнер 20 футов", "20ft", 5867, 2330, 2350, 28180, Play},
        {"Контейнер 40 футов", "40ft", 11998, 2330, 2350, 26700, Play},
        {"Контейнер 40 футов HC", "40hc", 11998, 2330, 2655, 26500, Play},
    };
    return table;
}

const Vehicle* FindVehicle(const std::vector<Vehicle>& table, std::string_view name) {
    const std::string wanted = PalletNameKey(name);
    if (wanted.empty())
        return nullptr;
    for (const Vehicle& vehicle : table)
        if (PalletNameKey(vehicle.Name) == wanted ||
            (!vehicle.Key.empty() && PalletNameKey(vehicle.Key) == wanted))
            return &vehicle;
    return nullptr;
}

VehicleRefusal CheckVehicle(const Vehicle& vehicle) {
    if (PalletNameKey(vehicle.Name).empty())
        return VehicleRefusal::EmptyName;
    const auto size = [](double v) { return std::isfinite(v) && v > 0 && v <= LargestVehicleMm; };
    if (!size(vehicle.Length) || !size(vehicle.Width) || !size(vehicle.Height))
        return VehicleRefusal::BadSize;
    if (vehicle.PayloadKg && !(std::isfinite(*vehicle.PayloadKg) && *vehicle.PayloadKg > 0))
        return VehicleRefusal::BadPayload;
    if (vehicle.LengthClearance < 0 || vehicle.LengthClearance >= vehicle.Length)
        return VehicleRefusal::BadClearance;
    return VehicleRefusal::None;
}

VehicleRefusal CheckNewVehicle(const std::vector<Vehicle>& table, const Vehicle& vehicle) {
    if (const VehicleRefusal refusal = CheckVehicle(vehicle); refusal != VehicleRefusal::None)
        return refusal;
    if (FindVehicle(table, vehicle.Name) != nullptr ||
        (!vehicle.Key.empty() && FindVehicle(table, vehicle.Key) != nullptr))
        return VehicleRefusal::NameTaken;
    return VehicleRefusal::None;
}

std::int64_t UsableFloorLength(const Vehicle& vehicle) {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(vehicle.Length)) -
                                         vehicle.LengthClearance);
}

std::int64_t UsableFloorWidth(const Vehicle& vehicle) {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(vehicle.Width)));
}
