#pragma once

#include "planning/vehicles/vehicles.h"

#include <optional>
#include <vector>

// Where the load's weight lies along the floor, and what it puts on a semi-trailer's kingpin and
// axle group: the trailer is a beam resting on those two points, so the moments of the load
// about each give the other's share. Millimetres from the front wall, kilograms.

// A weight on the floor: a pallet, or a stack of two, with its centre along the floor.
struct FloorWeight {
    double CentreMm = 0;
    double Kg = 0;
};

// The limits a load may break.
enum class BalanceLimit {
    Kingpin,       // more on the kingpin than the tractor takes
    KingpinLifted, // the load behind the axle group lifts the kingpin off the fifth wheel
    Axles,         // more on the axle group than it may carry
    CentreBand,    // the centre of gravity too far from the middle of the floor
};

struct LoadBalance {
    double LoadKg = 0;
    // Of the load; 0 for a vehicle without load.
    double CentreMm = 0;
    // With the empty trailer's share; for a vehicle whose axles are known.
    std::optional<double> KingpinKg, AxlesKg;
    // Broken limits, in the order of BalanceLimit.
    std::vector<BalanceLimit> Exceeded;
};

// The balance of `weights` in `vehicle`. A limit met but for rounding of typed figures (a
// millionth of it) holds.
LoadBalance BalanceOf(const Vehicle& vehicle, const std::vector<FloorWeight>& weights);

// The limits a load of `loadKg` with its centre at `centreMm` breaks.
std::vector<BalanceLimit> ExceededAt(const Vehicle& vehicle, double loadKg, double centreMm);

// The centres of gravity at which a load of `loadKg` breaks no limit of `vehicle`: from Lowest
// to Highest, empty (Lowest > Highest) where no centre keeps them all; unbounded sides are the
// floor's ends. A load of nothing keeps them wherever it lies.
struct CentreSpan {
    double Lowest = 0, Highest = 0;
    bool Contains(double centreMm) const { return centreMm >= Lowest && centreMm <= Highest; }
};
CentreSpan AllowedCentres(const Vehicle& vehicle, double loadKg);

// Whether the vehicle has any limit a load's place along the floor can break.
bool HasBalanceLimits(const Vehicle& vehicle);
