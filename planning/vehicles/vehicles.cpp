#include "planning/vehicles/vehicles.h"

#include "planning/pallets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The room a forklift needs, the program's own figures. Along the floor: the last row is set
// down short of the doors. Across: three euro pallets (2400 mm) or two 1200 mm sides in a
// 2480 mm body leave 80 mm, and a row that leaves less scrapes the walls or the curtains as the
// last pallet goes in; 50 mm keeps those rows and refuses two 1240 mm loads side by side. Above:
// a pallet is lifted off the floor or over the one it is set on, about the forks' thickness and
// a hand's width; 50 mm refuses two 1350 mm pallets under a 2700 mm roof and still stacks two
// 1300 mm ones. A pallet passes the doors carried just off the floor, so the door's height is
// the load's limit there.
constexpr std::int32_t Play = 50;

// A tri-axle semi-trailer of 13.6 m: Directive 96/53/EC allows at most 12 m from the kingpin to
// the rear, which puts the kingpin 1.6 m behind the front wall, and 24 t on a tri-axle group
// of 1.3-1.4 m spacing; the group's middle axle of the usual trailer stands 7.7 m behind the
// kingpin. The empty trailer of about 6.8 t puts 2.3 t on the kingpin and 4.5 t on its axles.
// The kingpin's limit is the program's own: the fifth wheel of a two-axle tractor stands just
// ahead of its drive axle, which may carry 11.5 t by the same Directive, and common tractors
// take about 12 t there in all.
constexpr AxleLayout TriAxleTrailer{1600, 9300, 2300, 4500, 12000, 24000};

// Containers and swap bodies: the packing code for cargo transport units keeps the load's
// centre of gravity within 5 % of the length from the middle.
constexpr double UnitCentreBand = 0.05;

Vehicle Named(const char* name, const char* key, double length, double width, double height,
              double payloadKg) {
    Vehicle v;
    v.Name = name;
    v.Key = key;
    v.Length = length;
    v.Width = width;
    v.Height = height;
    v.PayloadKg = payloadKg;
    v.LengthClearance = Play;
    v.WidthClearance = Play;
    v.HeightClearance = Play;
    return v;
}

Vehicle Trailer(const char* name, const char* key, double height) {
    Vehicle v = Named(name, key, 13600, 2480, height, 24000);
    v.Axles = TriAxleTrailer;
    return v;
}

// ISO 1496-1's least door opening of a general-purpose box: 2286 mm wide, and the outside
// height less 330 mm high.
Vehicle Container(const char* name, const char* key, double length, double outsideHeight,
                  double payloadKg) {
    Vehicle v = Named(name, key, length, 2330, outsideHeight - 241, payloadKg);
    v.Door = DoorOpening{2286, outsideHeight - 330};
    v.CentreBand = UnitCentreBand;
    return v;
}

} // namespace

// Where the figures come from:
// - the semi-trailers: Directive 96/53/EC limits an articulated vehicle to 16.5 m, 2.55 m wide,
//   4 m high and 40 t on five axles; within it the body builders' standard load space is
//   13.6 m x 2.48 m, 2.7 m high (3.0 m on the low-deck mega trailer, whose coupling sits lower),
//   and 40 t less a tractor and trailer of about 16 t leaves the usual 24 t payload; their rear
//   doors open the whole section;
// - the swap body: EN 284, class C 745 (7.45 m outside, 2.55 m wide, 16 t gross, the body
//   about 2.5 t), whose floor takes six lengthwise rows of 1.2 m pallets: 7.3 m inside; its
//   doors open the whole section;
// - the containers: ISO 668 (rating 30 480 kg, the mass on the plates of boxes in service)
//   and the least inner sizes ISO 1894 allows for a general-purpose box (length 5867 and
//   11 998 mm, width 2330 mm, height the outside less 241 mm), so that a plan that fits them
//   fits any container built to the standard; payload the rating less the usual tare.
const std::vector<Vehicle>& StandardVehicles() {
    static const std::vector<Vehicle> table = [] {
        std::vector<Vehicle> t;
        t.push_back(Trailer("Полуприцеп 13,6 м", "trailer", 2700));
        t.push_back(Trailer("Мега-полуприцеп 13,6 м", "mega", 3000));
        Vehicle swap = Named("Сменный кузов 7,2 м", "swap", 7300, 2480, 2700, 13500);
        swap.CentreBand = UnitCentreBand;
        t.push_back(swap);
        t.push_back(Container("Контейнер 20 футов", "20ft", 5867, 2591, 28180));
        t.push_back(Container("Контейнер 40 футов", "40ft", 11998, 2591, 26700));
        t.push_back(Container("Контейнер 40 футов HC", "40hc", 11998, 2896, 26500));
        return t;
    }();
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

namespace {

bool Finite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool AxlesSound(const AxleLayout& a) {
    return Finite({a.KingpinMm, a.AxlesMm, a.EmptyKingpinKg, a.EmptyAxlesKg, a.KingpinLimitKg,
                   a.AxlesLimitKg}) &&
           std::abs(a.KingpinMm) <= LargestVehicleMm && std::abs(a.AxlesMm) <= LargestVehicleMm &&
           a.KingpinMm < a.AxlesMm && a.EmptyKingpinKg >= 0 && a.EmptyAxlesKg >= 0 &&
           a.KingpinLimitKg > a.EmptyKingpinKg && a.AxlesLimitKg > a.EmptyAxlesKg;
}

} // namespace

VehicleRefusal CheckVehicle(const Vehicle& vehicle) {
    if (PalletNameKey(vehicle.Name).empty())
        return VehicleRefusal::EmptyName;
    const auto size = [](double v) { return std::isfinite(v) && v > 0 && v <= LargestVehicleMm; };
    if (!size(vehicle.Length) || !size(vehicle.Width) || !size(vehicle.Height))
        return VehicleRefusal::BadSize;
    if (vehicle.PayloadKg && !(std::isfinite(*vehicle.PayloadKg) && *vehicle.PayloadKg > 0))
        return VehicleRefusal::BadPayload;
    const auto leaves = [](std::int32_t clearance, double size) {
        return clearance >= 0 && clearance < size;
    };
    if (!leaves(vehicle.LengthClearance, vehicle.Length) ||
        !leaves(vehicle.WidthClearance, vehicle.Width) ||
        !leaves(vehicle.HeightClearance, vehicle.Height))
        return VehicleRefusal::BadClearance;
    if (vehicle.Door &&
        !(size(vehicle.Door->Width) && size(vehicle.Door->Height) &&
          vehicle.Door->Width <= vehicle.Width && vehicle.Door->Height <= vehicle.Height))
        return VehicleRefusal::BadDoor;
    if (vehicle.Axles && !AxlesSound(*vehicle.Axles))
        return VehicleRefusal::BadAxles;
    if (vehicle.CentreBand && !(std::isfinite(*vehicle.CentreBand) && *vehicle.CentreBand > 0 &&
                                *vehicle.CentreBand <= 0.5))
        return VehicleRefusal::BadCentreBand;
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
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(vehicle.Width)) -
                                         vehicle.WidthClearance);
}

DoorOpening DoorOf(const Vehicle& vehicle) {
    return vehicle.Door ? *vehicle.Door : DoorOpening{vehicle.Width, vehicle.Height};
}

double UsableHeight(const Vehicle& vehicle) {
    return vehicle.Height - vehicle.HeightClearance;
}
