/*
 * Plans how a calculated pallet ships in a chosen vehicle and turns that plan into lines.
 * PlanVehicles works in a fixed order. It refuses a bad vehicle or an empty pallet, takes the
 * footprint and loaded height, and checks the doors unless the vehicle is loaded from the side. It
 * then sets the rows arrangement against the side one, keeps one as the floor, and lets CapacityOf
 * apply the tier, height and payload limits. Any refusal returns a VehicleFailure at once. Only
 * after the capacity come the order's vehicles, then the first vehicle's balance, which reads the
 * order, then the warnings and lines, which read both.
 */
#include "shell/vehicleplan.h"

#include "numbers/numbertext.h"
#include "planning/vehicles/doors.h"
#include "shell/texts.h"

#include <algorithm>
#include <cmath>

namespace {

// A footprint side in whole millimetres, a fraction rounded up; a side beyond any vehicle is
// kept just past the largest one, so it is refused as too large rather than overflowing.
std::int64_t WholeUp(double mm) {
    // Clamping before the cast keeps the value inside the int64 range: 1200.0 stays 1200, and
    // 1200.3 becomes 1201.
    return static_cast<std::int64_t>(std::ceil(std::min(mm, LargestVehicleMm + 1)));
}

// The first vehicle's load as the plan loads it: its pallets on the places in loading order,
// as many to a place as the tiers stand, the order's part-filled last pallet last; none without
// the weights.
std::optional<LoadBalance> FirstVehicleBalance(const VehiclePlan& p, const LoadWeights& weights) {
    // A plan with no placed pallet, or no pallets to a vehicle, has no load to balance.
    if (p.Floor.Placed.empty() || p.Capacity.PalletsPerVehicle <= 0)
        return std::nullopt;
    // Only an order that fits one vehicle loads it with the order's last count; otherwise the
    // first vehicle is full, with PalletsPerVehicle.
    const bool onlyVehicle = p.Order && p.Order->Vehicles == 1;
    const std::int64_t pallets =
        onlyVehicle ? p.Order->PalletsOnLast : p.Capacity.PalletsPerVehicle;
    // At least one pallet goes to a place, so a tier count of 0 still spends the pallets and the
    // loop ends.
    const std::int64_t tiers = std::max<std::int64_t>(1, p.Capacity.Tiers);
    std::vector<FloorWeight> loads;
    std::int64_t left = pallets;
    for (const FloorPallet& place : p.Floor.Placed) {
        if (left <= 0)
            break;
        // Each place takes a stack up to the tiers: 5 pallets with 2 tiers give 2, 2 and 1 on the
        // first three places.
        const std::int64_t here = std::min(left, tiers);
        left -= here;
        double kg = static_cast<double>(here) * weights.Full.GrossKg;
        // The place where the count runs out holds the order's last pallet, so its weight swaps
        // one full pallet's gross for the last one's. A plan of more vehicles has no part-filled
        // pallet in its first.
        if (left == 0 && onlyVehicle && weights.Last)
            kg += weights.Last->GrossKg - weights.Full.GrossKg;
        // A stack's weight acts at the middle of its place along the vehicle: X plus half its run
        // along X.
        loads.push_back({static_cast<double>(place.X) + static_cast<double>(place.AlongX) / 2, kg});
    }
    return BalanceOf(p.Choice.Choice, loads);
}

// The lines come in a fixed order. First the vehicle, its door only where it is smaller than the
// body, the pallet, the floor, the tiers and the payload. Then the balance figures and broken
// limits. Last come the pallets a vehicle takes and, with an order, the vehicles.
std::vector<std::string> LinesOf(const VehiclePlan& p, char separator) {
    namespace T = Texts::Vehicles;
    const Vehicle& v = p.Choice.Choice;
    const auto number = [separator](double value) { return FormatGeneral(value, separator); };
    std::vector<std::string> lines;
    lines.push_back(
        T::VehicleLine(v.Name, number(v.Length), number(v.Width), number(v.Height),
                       v.PayloadKg ? std::optional(number(*v.PayloadKg)) : std::nullopt));
    if (v.Door && (v.Door->Width < v.Width || v.Door->Height < v.Height))
        lines.push_back(T::DoorLine(number(v.Door->Width), number(v.Door->Height)));
    lines.push_back(T::PalletLine(p.FootprintLength, p.FootprintWidth, number(p.LoadedHeight)));
    if (p.Choice.SideLoading) {
        lines.push_back(T::SideFloorLine(p.SidePallets, p.SideProven, p.SideUpperBound));
    } else {
        lines.push_back(T::FloorLine(p.RowPallets, p.Floor.Rows));
        // Loaded through the doors, the rows are the plan; a side arrangement that fits more is
        // named beside them.
        if (p.SidePallets > p.RowPallets)
            lines.push_back(T::SideWouldTake(p.SidePallets));
    }
    // Two tiers are stated as standing; otherwise one tier, and the line says the height refused
    // the second where height is the limit.
    if (p.Capacity.Tiers == 2)
        lines.push_back(T::TwoTiers);
    else if (p.Capacity.LimitedBy == VehicleLimit::Height)
        lines.push_back(
            T::SecondTierRefused(number(p.LoadedHeight), number(v.Height), v.HeightClearance));
    else
        lines.push_back(T::OneTier);
    // The payload line needs the pallet's gross. A vehicle with a payload but no known pallet
    // weight says it went unchecked, and a vehicle without a payload says nothing.
    if (p.Capacity.PayloadPallets)
        lines.push_back(T::PayloadLine(number(*p.PalletGrossKg), *p.Capacity.PayloadPallets));
    else if (v.PayloadKg && !p.PalletGrossKg)
        lines.push_back(T::PayloadNotChecked);
    // Where the load lies, then what it breaks: the answer stays last.
    if (p.Balance) {
        // The short forms are not used here; PlanVehicles takes them as the warnings.
        const BalanceText balance = BalanceLines(v, *p.Balance, true, separator);
        lines.insert(lines.end(), balance.Figures.begin(), balance.Figures.end());
        lines.insert(lines.end(), balance.Broken.begin(), balance.Broken.end());
    }
    lines.push_back(
        T::PerVehicleLine(p.Capacity.PalletsPerVehicle, T::LimitOf(p.Capacity.LimitedBy)));
    if (p.Order)
        lines.push_back(T::VehiclesLine(p.Order->Vehicles, p.Order->PalletsOnLast));
    return lines;
}

} // namespace

VehicleOutcome PlanVehicles(const Calculation& c, const VehicleChoice& choice,
                            const AdvisorBudget& budget) {
    namespace T = Texts::Vehicles;
    const Vehicle& vehicle = choice.Choice;
    const char separator = c.Request.DecimalSeparator;
    const auto number = [separator](double value) { return FormatGeneral(value, separator); };
    if (CheckVehicle(vehicle) != VehicleRefusal::None)
        return VehicleFailure{T::BadVehicle(vehicle.Name)};
    // A plan with no bundles on its pallet has nothing to ship.
    if (c.Plan.Total <= 0)
        return VehicleFailure{T::EmptyPallet};

    VehiclePlan plan;
    plan.Choice = choice;
    // The tiers are kept between 1 and MostTiers in the plan's copy (0 becomes 1), and CapacityOf
    // reads that copy; `choice` keeps what was asked.
    plan.Choice.TiersAllowed = std::clamp(choice.TiersAllowed, 1, MostTiers);
    const LoadPlan& load = c.Plan;
    const LoadedFootprint footprint = FootprintOf(c);
    plan.FootprintLength = footprint.Length;
    plan.FootprintWidth = footprint.Width;
    plan.LoadedHeight = LoadedPalletHeight(c.Request.Load.BundleHeight, load.Layers);
    // Without the weights the gross stays unset, and the lines then report the payload as not
    // checked where the vehicle has one.
    if (c.Weights.Loaded)
        plan.PalletGrossKg = c.Weights.Loaded->Full.GrossKg;
    plan.FloorLength = UsableFloorLength(vehicle);
    plan.FloorWidth = UsableFloorWidth(vehicle);

    // Through the doors the pallet must pass them, and the door's width may leave it one way
    // round only; from the side (a curtain opened) the doors play no part.
    PalletTurns turns = PalletTurns::Both;
    if (!choice.SideLoading) {
        const DoorPassage door =
            PassDoors(vehicle, plan.FootprintLength, plan.FootprintWidth, plan.LoadedHeight);
        const DoorOpening opening = DoorOf(vehicle);
        // Too tall and too wide are refused apart, each with the door's opening in its message;
        // otherwise the door passage gives the turns it leaves.
        if (door.Refusal == DoorRefusal::TooTall)
            return VehicleFailure{T::PalletOverDoor(vehicle.Name, number(plan.LoadedHeight),
                                                    number(opening.Width), number(opening.Height))};
        if (door.Refusal == DoorRefusal::TooWide)
            return VehicleFailure{T::PalletWiderThanDoor(vehicle.Name, plan.FootprintLength,
                                                         plan.FootprintWidth, number(opening.Width),
                                                         number(opening.Height))};
        turns = door.Turns;
    }

    // BestRows gets only the turns the door allows, so a door that takes the pallet one way round
    // keeps the rows that way too.
    const RowPlan rows = BestRows(plan.FloorLength, plan.FloorWidth, plan.FootprintLength,
                                  plan.FootprintWidth, turns);
    plan.RowPallets = rows.Pallets;
    // The arrangement from the side is worked out only for a pallet that fits the floor at all.
    SideFloor side;
    // With rows at 0 the side arrangement stays default-made.
    if (rows.Pallets > 0)
        side = SideLoadedFloor(plan.FloorLength, plan.FloorWidth, plan.FootprintLength,
                               plan.FootprintWidth, budget);
    // SidePallets never reports fewer than rows give, so the floor line never shows side loading
    // as worse.
    plan.SidePallets = std::max(side.Plan.Pallets, rows.Pallets);
    plan.SideProven = side.Proven;
    plan.SideUpperBound = side.UpperBound;
    // Side loading keeps the side arrangement only when it holds at least as many pallets as rows
    // do, a tie going to it; otherwise the rows plan serves even from the side.
    if (choice.SideLoading && side.Plan.Pallets >= rows.Pallets)
        plan.Floor = std::move(side.Plan);
    else
        plan.Floor = RowsFloorPlan(rows, plan.FootprintLength, plan.FootprintWidth);

    plan.Capacity = CapacityOf(plan.Floor.Pallets, plan.Choice.TiersAllowed, plan.LoadedHeight,
                               UsableHeight(vehicle), plan.PalletGrossKg, vehicle.PayloadKg);
    // Each refusal returns with its own message; only None goes on to the order.
    switch (plan.Capacity.Refusal) {
    case CapacityRefusal::NoFloorRoom:
        return VehicleFailure{T::PalletOffFloor(vehicle.Name, plan.FootprintLength,
                                                plan.FootprintWidth, plan.FloorLength,
                                                plan.FloorWidth)};
    case CapacityRefusal::TooTall:
        return VehicleFailure{T::PalletTooTall(vehicle.Name, number(plan.LoadedHeight),
                                               number(vehicle.Height), vehicle.HeightClearance)};
    case CapacityRefusal::TooHeavy:
        return VehicleFailure{T::PalletTooHeavy(vehicle.Name, number(*plan.PalletGrossKg),
                                                number(*vehicle.PayloadKg))};
    case CapacityRefusal::None:
        break;
    }
    if (c.Request.BundlesInOrder) {
        // The order's pallets include a part-filled last one, and the vehicles are worked from the
        // capacity just checked.
        plan.OrderPallets = PalletsForOrder(*c.Request.BundlesInOrder, load.Total);
        plan.Order = VehiclesForOrder(*plan.OrderPallets, plan.Capacity.PalletsPerVehicle);
    }
    // FirstVehicleBalance reads plan.Order, so this step must follow the order step.
    if (c.Weights.Loaded)
        plan.Balance = FirstVehicleBalance(plan, *c.Weights.Loaded);
    // The warnings are the short forms of the same limits that the lines give in full.
    if (plan.Balance)
        plan.Warnings = BalanceLines(vehicle, *plan.Balance, true, separator).Short;
    // Built last, as the lines read the capacity, the order and the balance.
    plan.Lines = LinesOf(plan, separator);
    return plan;
}

LoadedFootprint FootprintOf(const Calculation& c) {
    const LoadPlan& load = c.Plan;
    // A pallet 1200 long with a row side of 1210.4 gives 1211; a row side of 1190 leaves 1200.
    return {WholeUp(std::max(load.PalletLength, load.RowSide)),
            WholeUp(std::max(load.PalletWidth, load.SplitSide))};
}

std::vector<TripPallet> OrderTripPallets(const Calculation& c, bool mayStack, std::int32_t stop,
                                         std::int64_t order, std::int64_t customer) {
    std::vector<TripPallet> pallets;
    const LoadPlan& load = c.Plan;
    // There are no pallets without a plan holding bundles in layers and an order of at least one
    // bundle.
    if (load.Total <= 0 || load.LayerCount <= 0 || !c.Request.BundlesInOrder ||
        *c.Request.BundlesInOrder <= 0)
        return pallets;
    const std::int64_t bundles = *c.Request.BundlesInOrder;
    const std::int64_t count = PalletsForOrder(bundles, load.Total);
    const std::int64_t onLast = BundlesOnLastPallet(bundles, load.Total);
    const LoadedFootprint footprint = FootprintOf(c);
    const std::optional<LoadWeights>& weights = c.Weights.Loaded;
    TripPallet full{footprint.Length,
                    footprint.Width,
                    LoadedPalletHeight(c.Request.Load.BundleHeight, load.Layers),
                    weights ? std::optional(weights->Full.GrossKg) : std::nullopt,
                    mayStack,
                    stop,
                    order,
                    customer};
    // Every pallet starts as a copy of the full one; only the last is changed after.
    pallets.assign(static_cast<std::size_t>(count), full);
    // The last pallet stands as many layers high as its bundles take, and weighs what they do.
    TripPallet& last = pallets.back();
    // The last pallet's height comes from the layers its own bundles take, not the plan's layers.
    last.Height =
        LoadedPalletHeight(c.Request.Load.BundleHeight, LayersForBundles(onLast, load.LayerCount));
    // Its gross changes only where the weights have a last pallet; otherwise it keeps the full
    // one's.
    if (weights && weights->Last)
        last.GrossKg = weights->Last->GrossKg;
    return pallets;
}

BalanceText BalanceLines(const Vehicle& v, const LoadBalance& balance, bool noOrderHolds,
                         char separator) {
    namespace T = Texts::Vehicles;
    const auto whole = [separator](double value) {
        // Adding 0.0 turns a rounded -0 into 0: -0.4 rounds to -0 and then prints as 0.
        return FormatGeneral(std::round(value) + 0.0, separator);
    };
    BalanceText text;
    // Written as "not above zero" so that a NaN load also gives no lines.
    if (!(balance.LoadKg > 0))
        return text;
    text.Figures.push_back(T::CentreLine(whole(balance.CentreMm)));
    // The axle line needs both figures; without them only the centre line stands.
    if (balance.KingpinKg && balance.AxlesKg)
        text.Figures.push_back(
            T::AxleLoadsLine(whole(*balance.KingpinKg), whole(*balance.AxlesKg)));
    std::vector<std::string>& lines = text.Broken;
    // Each broken limit gives a full line and a short one, in the order Exceeded lists them.
    for (const BalanceLimit limit : balance.Exceeded) {
        switch (limit) {
        case BalanceLimit::Kingpin:
            lines.push_back(
                T::KingpinOver(whole(*balance.KingpinKg), whole(v.Axles->KingpinLimitKg)));
            text.Short.push_back(
                T::KingpinOverShort(whole(*balance.KingpinKg), whole(v.Axles->KingpinLimitKg)));
            break;
        case BalanceLimit::KingpinLifted:
            lines.push_back(T::KingpinLifted(whole(*balance.KingpinKg)));
            text.Short.push_back(T::KingpinLiftedShort(whole(*balance.KingpinKg)));
            break;
        case BalanceLimit::Axles:
            lines.push_back(T::AxlesOver(whole(*balance.AxlesKg), whole(v.Axles->AxlesLimitKg)));
            text.Short.push_back(
                T::AxlesOverShort(whole(*balance.AxlesKg), whole(v.Axles->AxlesLimitKg)));
            break;
        case BalanceLimit::CentreBand: {
            // The band is a fraction of the length on either side of its middle. A vehicle 13600
            // long with 0.05 gives 680, so the range is 6120 to 7480, shown as 5 per cent.
            const double band = *v.CentreBand * v.Length;
            lines.push_back(T::CentreOutOfBand(FormatGeneral(*v.CentreBand * 100, separator),
                                               whole(v.Length / 2 - band),
                                               whole(v.Length / 2 + band)));
            text.Short.push_back(T::CentreOutOfBandShort(whole(balance.CentreMm)));
            break;
        }
        }
    }
    // The closing note comes only where some limit is broken and the caller says no loading order
    // mends it.
    if (noOrderHolds && !balance.Exceeded.empty())
        lines.push_back(T::NoOrderHolds);
    return text;
}

void AddVehiclePlan(Calculation& c, VehiclePlan plan) {
    // The plan is moved in, replacing any earlier one.
    c.Vehicles = std::move(plan);
}
