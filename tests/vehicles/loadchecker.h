/*
 * CheckTrip runs CheckVehicleLoad on each vehicle of the plan, then counts how often each trip
 * pallet was loaded or refused, then compares the vehicle count with the plan's lower bound.
 * CheckVehicleLoad walks the placed pallets in loading order and tests each against every pallet
 * placed before it, using Across and Along for overlap in the two floor directions and Carries for
 * stacking. It adds up the gross and the set of stops as it goes, compares them with the vehicle's
 * own figures, and recomputes the balance from moments. A failure names the pallet by its 1-based
 * position in the load.
 */
#pragma once

// An independent check of a trip's plan, worked out from the vehicle's figures and the pallets
// alone: every pallet loaded once or refused, none over another, within the walls and under the
// roof with the forklift's room, through the doors, on a pallet that allows it, pushed in from
// the doors along free floor, each stop's pallets free to come out at their stop, within the
// payload, and the balance figures as the moments give them.

#include "planning/vehicles/tripplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace loadcheck {

// Spans across the width overlap only when they share some width; pallets that just touch edges do
// not count.
inline bool Across(const LoadedPallet& a, const LoadedPallet& b) {
    return a.Y < b.Y + b.AlongY && b.Y < a.Y + a.AlongY;
}

// The same strict overlap test, along the floor's length.
inline bool Along(const LoadedPallet& a, const LoadedPallet& b) {
    return a.X < b.X + b.AlongX && b.X < a.X + a.AlongX;
}

// `lower` carries `upper`: the upper stands on it, within its footprint.
inline bool Carries(const LoadedPallet& lower, const LoadedPallet& upper, double lowerHeight) {
    // The upper pallet must sit exactly one tier up, inside the lower footprint, with its base at
    // the lower top to within 1e-9.
    return upper.Tier == lower.Tier + 1 && upper.X >= lower.X && upper.Y >= lower.Y &&
           upper.X + upper.AlongX <= lower.X + lower.AlongX &&
           upper.Y + upper.AlongY <= lower.Y + lower.AlongY &&
           std::abs(upper.Base - (lower.Base + lowerHeight)) < 1e-9;
}

inline ::testing::AssertionResult CheckVehicleLoad(const Vehicle& v,
                                                   const std::vector<TripPallet>& pallets,
                                                   const LoadedVehicle& load) {
    const auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    // The usable size is the whole millimetres of the figure minus the clearance, so a length of
    // 13600.7 counts as 13600 before the clearance is taken off.
    const std::int64_t length = static_cast<std::int64_t>(std::floor(v.Length)) - v.LengthClearance;
    const std::int64_t width = static_cast<std::int64_t>(std::floor(v.Width)) - v.WidthClearance;
    // A vehicle with no door figures is treated as opening its full width and height.
    const double doorWidth = v.Door ? v.Door->Width : v.Width;
    const double doorHeight = v.Door ? v.Door->Height : v.Height;
    const std::vector<LoadedPallet>& placed = load.Pallets;
    double gross = 0;
    bool weightsKnown = true;
    std::set<std::int32_t> stops;
    for (std::size_t j = 0; j < placed.size(); ++j) {
        const LoadedPallet& p = placed[j];
        const std::string name = "pallet " + std::to_string(j + 1);
        // Numbers must run 1, 2, 3 in list order.
        if (p.Number != static_cast<std::int64_t>(j) + 1)
            return fail(name + " numbered " + std::to_string(p.Number));
        if (p.Pallet >= pallets.size())
            return fail(name + " is no pallet of the trip");
        const TripPallet& t = pallets[p.Pallet];
        stops.insert(t.Stop);
        if (p.Stop != t.Stop)
            return fail(name + " names another stop");
        const bool asTyped = p.AlongX == t.Length && p.AlongY == t.Width;
        const bool turned = p.AlongX == t.Width && p.AlongY == t.Length;
        if (!asTyped && !turned)
            return fail(name + " stands with sizes not its own");
        // A square pallet matches both ways round, so Turned must be false for it; Turned is
        // expected only when the sides differ and the pallet stands swapped.
        if (p.Turned != (t.Length != t.Width && turned))
            return fail(name + " says it is turned when it is not, or the other way");
        if (p.X < 0 || p.Y < 0 || p.X + p.AlongX > length || p.Y + p.AlongY > width)
            return fail(name + " stands past a wall or the forklift's play");
        // Pallets go in along X, so AlongY is the side that must pass the door's width.
        if (t.Height > doorHeight || static_cast<double>(p.AlongY) > doorWidth)
            return fail(name + " does not pass the doors");
        if (p.Base + t.Height + v.HeightClearance > v.Height)
            return fail(name + " leaves no room above it");
        if (p.Tier == 0 && p.Base != 0)
            return fail(name + " floats above the floor");
        if (p.Tier > 0) {
            bool carried = false;
            for (std::size_t i = 0; i < j && !carried; ++i) {
                const TripPallet& below = pallets[placed[i].Pallet];
                // A carrier must be loaded earlier, both pallets must allow stacking, and both
                // must be for the same stop; when both weights are known, the upper may be no
                // heavier than the lower.
                carried = Carries(placed[i], p, below.Height) && below.MayStack && t.MayStack &&
                          below.Stop == t.Stop &&
                          (!below.GrossKg || !t.GrossKg || *t.GrossKg <= *below.GrossKg + 1e-9);
            }
            if (!carried)
                return fail(name + " is on no pallet loaded before it that may carry it");
        }
        if (t.GrossKg)
            gross += *t.GrossKg;
        else
            weightsKnown = false;
        for (std::size_t i = 0; i < j; ++i) {
            const LoadedPallet& q = placed[i];
            const double qTop = q.Base + pallets[q.Pallet].Height;
            // The height ranges overlap only if they share some height, so one pallet resting on
            // another is not an overlap.
            const bool vertical = q.Base < p.Base + t.Height && p.Base < qTop;
            if (Across(p, q) && Along(p, q) && vertical)
                return fail(name + " overlaps pallet " + std::to_string(i + 1));
            // Pushed in from the doors: nothing set down before it stands between its place and
            // the doors, but what it stands on.
            const bool under = Across(p, q) && Along(p, q) && qTop <= p.Base;
            // The doors are at the high end of X. An earlier pallet in the same lane that reaches
            // past p.X would stand between this pallet and the doors, unless it is the pallet
            // underneath.
            if (Across(p, q) && q.X + q.AlongX > p.X && !under)
                return fail("pallet " + std::to_string(i + 1) + " stands in the way of " + name);
            // What stands between a pallet and the doors leaves at the same stop or before it.
            const bool inTheWay = Across(p, q) && (p.X >= q.X + q.AlongX || under);
            if (inTheWay && t.Stop > pallets[q.Pallet].Stop)
                return fail(name + " of a later stop blocks pallet " + std::to_string(i + 1));
        }
    }
    // The payload is allowed a relative slack of 1e-6.
    if (v.PayloadKg && gross > *v.PayloadKg * (1 + 1e-6))
        return fail("over the payload");
    // The std::set gives the stops sorted and without duplicates, and load.Stops must be exactly
    // that list.
    if (std::vector<std::int32_t>(stops.begin(), stops.end()) != load.Stops)
        return fail("the vehicle's stops are not its pallets'");
    // A gross must be reported exactly when every weight is known.
    if (weightsKnown != load.GrossKg.has_value() ||
        (load.GrossKg && std::abs(*load.GrossKg - gross) > 1e-6 * (1 + gross)))
        return fail("the gross is not the pallets'");

    // The balance as the moments give it: the pallet's weight at its middle along the floor.
    if (weightsKnown && !placed.empty()) {
        // Balance figures are required only when all weights are known and something is loaded.
        if (!load.Balance.Known)
            return fail("the balance is missing");
        double moment = 0;
        for (const LoadedPallet& p : placed)
            moment += *pallets[p.Pallet].GrossKg * (p.X + p.AlongX / 2.0);
        const LoadBalance& b = load.Balance.Figures;
        // A zero gross gives a centre of 0, which avoids dividing by zero.
        const double centre = gross > 0 ? moment / gross : 0;
        if (std::abs(b.CentreMm - centre) > 1e-6 * (1 + centre) ||
            std::abs(b.LoadKg - gross) > 1e-6 * (1 + gross))
            return fail("the centre of gravity is not the moments'");
        if (v.Axles) {
            const AxleLayout& a = *v.Axles;
            // The load's axle share comes from the lever between kingpin and axles. For example,
            // 24000 kg centred at 6600 with the kingpin at 1600 and the axles at 9300 gives 24000
            // × 5000 / 7700 = 15584, plus 4500 empty = 20084.
            const double axles =
                a.EmptyAxlesKg + gross * (centre - a.KingpinMm) / (a.AxlesMm - a.KingpinMm);
            // The kingpin takes the rest of the total. Continuing the example, 2300 + 4500 + 24000
            // − 20084 = 10716.
            const double kingpin = a.EmptyKingpinKg + a.EmptyAxlesKg + gross - axles;
            if (!b.AxlesKg || !b.KingpinKg || std::abs(*b.AxlesKg - axles) > 1e-3 ||
                std::abs(*b.KingpinKg - kingpin) > 1e-3)
                return fail("the axle loads are not the moments'");
            // Only the Axles and Kingpin entries are checked against the recomputed figures here.
            const bool axlesOver = axles > a.AxlesLimitKg * (1 + 1e-6);
            const bool has =
                std::count(b.Exceeded.begin(), b.Exceeded.end(), BalanceLimit::Axles) > 0;
            if (axlesOver != has)
                return fail("the axle group's limit is misjudged");
            const bool kingpinOver = kingpin > a.KingpinLimitKg * (1 + 1e-6);
            if (kingpinOver !=
                (std::count(b.Exceeded.begin(), b.Exceeded.end(), BalanceLimit::Kingpin) > 0))
                return fail("the kingpin's limit is misjudged");
        }
    }
    return ::testing::AssertionSuccess();
}

// The whole trip: each vehicle as above, each pallet loaded once or refused once.
inline ::testing::AssertionResult
CheckTrip(const Vehicle& v, const std::vector<TripPallet>& pallets, const TripPlan& plan) {
    // One counter for each trip pallet, indexed as in `pallets`.
    std::vector<int> seen(pallets.size(), 0);
    for (std::size_t k = 0; k < plan.Vehicles.size(); ++k) {
        const ::testing::AssertionResult vehicle = CheckVehicleLoad(v, pallets, plan.Vehicles[k]);
        if (!vehicle)
            return ::testing::AssertionFailure()
                   << "vehicle " << k + 1 << ": " << vehicle.message();
        // This is tested after the load check, so an empty vehicle passes CheckVehicleLoad but
        // still fails here.
        if (plan.Vehicles[k].Pallets.empty())
            return ::testing::AssertionFailure() << "vehicle " << k + 1 << " carries nothing";
        for (const LoadedPallet& p : plan.Vehicles[k].Pallets)
            ++seen[p.Pallet];
    }
    // Refused indices outside the pallet list are skipped rather than counted.
    for (const RefusedPallet& r : plan.Refused)
        if (r.Pallet < seen.size())
            ++seen[r.Pallet];
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != 1)
            return ::testing::AssertionFailure()
                   << "pallet " << i << " is loaded or refused " << seen[i] << " times";
    // Using fewer vehicles than the lower bound fails, and a plan marked Proven must use exactly
    // that many.
    if (plan.LowerBound > static_cast<std::int64_t>(plan.Vehicles.size()))
        return ::testing::AssertionFailure() << "fewer vehicles than the lower bound";
    if (plan.Proven && plan.LowerBound != static_cast<std::int64_t>(plan.Vehicles.size()))
        return ::testing::AssertionFailure() << "proven, yet the bound is not met";
    return ::testing::AssertionSuccess();
}

} // namespace loadcheck
