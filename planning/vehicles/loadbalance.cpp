/*
 * Works out a load's weight and centre along the floor, the share each support of a semi-trailer
 * carries, and which limits these break. SupportsOf takes moments about the kingpin and axle
 * group, ExceededAt checks the shares and the centre through the rounding-tolerant Over, BalanceOf
 * sums the floor weights and calls both, and AllowedCentres solves the same limits for the centre
 * instead.
 */
#include "planning/vehicles/loadbalance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Typed weights and sizes are decimals: a limit met but for their rounding still holds.
constexpr double Rounding = 1e-6;

// True only past the limit plus a millionth of it and a millionth more: for 12000 kg, up to
// 12000.012001 kg still holds.
bool Over(double value, double limit) {
    return value > limit + std::abs(limit) * Rounding + Rounding;
}

// The loads on the kingpin and the axle group of a load of `kg` centred at `centre`.
struct Supports {
    double Kingpin = 0, Axles = 0;
};

Supports SupportsOf(const AxleLayout& a, double kg, double centre) {
    const double span = a.AxlesMm - a.KingpinMm;
    // Moments about the kingpin: kingpin at 1000, axles at 11000, 10000 kg centred at 6000 puts
    // 5000 kg on each; a centre behind the axles gives them more than the load and the kingpin a
    // negative share.
    const double onAxles = kg * (centre - a.KingpinMm) / span;
    return {a.EmptyKingpinKg + kg - onAxles, a.EmptyAxlesKg + onAxles};
}

} // namespace

bool HasBalanceLimits(const Vehicle& vehicle) {
    return vehicle.Axles.has_value() || vehicle.CentreBand.has_value();
}

std::vector<BalanceLimit> ExceededAt(const Vehicle& vehicle, double loadKg, double centreMm) {
    std::vector<BalanceLimit> exceeded;
    // Zero, negative and NaN loads break nothing.
    if (!(loadKg > 0))
        return exceeded;
    if (vehicle.Axles) {
        const Supports s = SupportsOf(*vehicle.Axles, loadKg, centreMm);
        if (Over(s.Kingpin, vehicle.Axles->KingpinLimitKg))
            exceeded.push_back(BalanceLimit::Kingpin);
        // A negative kingpin share, beyond rounding, means it lifts.
        if (Over(0, s.Kingpin))
            exceeded.push_back(BalanceLimit::KingpinLifted);
        if (Over(s.Axles, vehicle.Axles->AxlesLimitKg))
            exceeded.push_back(BalanceLimit::Axles);
    }
    if (vehicle.CentreBand) {
        // CentreBand is a fraction of the length: 0.1 of 13600 mm allows centres from 5440 to
        // 8160.
        const double band = *vehicle.CentreBand * vehicle.Length;
        if (Over(std::abs(centreMm - vehicle.Length / 2), band))
            exceeded.push_back(BalanceLimit::CentreBand);
    }
    return exceeded;
}

LoadBalance BalanceOf(const Vehicle& vehicle, const std::vector<FloorWeight>& weights) {
    LoadBalance balance;
    double moment = 0;
    for (const FloorWeight& w : weights) {
        balance.LoadKg += w.Kg;
        moment += w.Kg * w.CentreMm;
    }
    if (balance.LoadKg > 0)
        balance.CentreMm = moment / balance.LoadKg;
    if (vehicle.Axles) {
        const Supports s = SupportsOf(*vehicle.Axles, balance.LoadKg, balance.CentreMm);
        balance.KingpinKg = s.Kingpin;
        balance.AxlesKg = s.Axles;
    }
    balance.Exceeded = ExceededAt(vehicle, balance.LoadKg, balance.CentreMm);
    return balance;
}

CentreSpan AllowedCentres(const Vehicle& vehicle, double loadKg) {
    constexpr double Far = std::numeric_limits<double>::infinity();
    CentreSpan span{-Far, Far};
    if (!(loadKg > 0))
        return span;
    // Each limit is linear in the centre, so it keeps one side of a point; the limits' own
    // rounding is left out here and kept by ExceededAt.
    if (vehicle.Axles) {
        const AxleLayout& a = *vehicle.Axles;
        const double length = a.AxlesMm - a.KingpinMm;
        // From SupportsOf the kingpin share is EmptyKingpinKg + loadKg * (AxlesMm - centre) /
        // span: its limit bounds the centre from below, the axle limit and a kingpin share of zero
        // from above.
        span.Lowest = std::max(span.Lowest,
                               a.AxlesMm - (a.KingpinLimitKg - a.EmptyKingpinKg) * length / loadKg);
        span.Highest = std::min(span.Highest,
                                a.KingpinMm + (a.AxlesLimitKg - a.EmptyAxlesKg) * length / loadKg);
        span.Highest = std::min(span.Highest, a.AxlesMm + a.EmptyKingpinKg * length / loadKg);
    }
    if (vehicle.CentreBand) {
        const double band = *vehicle.CentreBand * vehicle.Length;
        span.Lowest = std::max(span.Lowest, vehicle.Length / 2 - band);
        span.Highest = std::min(span.Highest, vehicle.Length / 2 + band);
    }
    return span;
}
