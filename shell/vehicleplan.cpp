#include "shell/vehicleplan.h"

#include "numbers/numbertext.h"
#include "shell/texts.h"

#include <algorithm>
#include <cmath>

namespace {

// A footprint side in whole millimetres, a fraction rounded up; a side beyond any vehicle is
// kept just past the largest one, so it is refused as too large rather than overflowing.
std::int64_t WholeUp(double mm) {
    return static_cast<std::int64_t>(std::ceil(std::min(mm, LargestVehicleMm + 1)));
}

std::vector<std::string> LinesOf(const VehiclePlan& p, char separator) {
    namespace T = Texts::Vehicles;
    const Vehicle& v = p.Choice.Choice;
    const auto number = [separator](double value) { return FormatGeneral(value, separator); };
    std::vector<std::string> lines;
    lines.push_back(
        T::VehicleLine(v.Name, number(v.Length), number(v.Width), number(v.Height),
                       v.PayloadKg ? std::optional(number(*v.PayloadKg)) : std::nullopt));
    lines.push_back(T::PalletLine(p.FootprintLength, p.FootprintWidth, number(p.LoadedHeight)));
    if (p.Choice.SideLoading) {
        lines.push_back(T::SideFloorLine(p.SidePallets, p.SideProven, p.SideUpperBound));
    } else {
        lines.push_back(T::FloorLine(p.RowPallets, p.Floor.Rows));
        if (p.SidePallets > p.RowPallets)
            lines.push_back(T::SideWouldTake(p.SidePallets));
    }
    if (p.Capacity.Tiers == 2)
        lines.push_back(T::TwoTiers);
    else if (p.Capacity.LimitedBy == VehicleLimit::Height)
        lines.push_back(T::SecondTierRefused(number(p.LoadedHeight), number(v.Height)));
    else
        lines.push_back(T::OneTier);
    if (p.Capacity.PayloadPallets)
        lines.push_back(T::PayloadLine(number(*p.PalletGrossKg), *p.Capacity.PayloadPallets));
    else if (v.PayloadKg && !p.PalletGrossKg)
        lines.push_back(T::PayloadNotChecked);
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
    if (c.Plan.Total <= 0)
        return VehicleFailure{T::EmptyPallet};

    VehiclePlan plan;
    plan.Choice = choice;
    plan.Choice.TiersAllowed = std::clamp(choice.TiersAllowed, 1, MostTiers);
    const LoadPlan& load = c.Plan;
    plan.FootprintLength = WholeUp(std::max(load.PalletLength, load.RowSide));
    plan.FootprintWidth = WholeUp(std::max(load.PalletWidth, load.SplitSide));
    plan.LoadedHeight = LoadedPalletHeight(c.Request.Load.BundleHeight, load.Layers);
    if (c.Weights.Loaded)
        plan.PalletGrossKg = c.Weights.Loaded->Full.GrossKg;
    plan.FloorLength = UsableFloorLength(vehicle);
    plan.FloorWidth = UsableFloorWidth(vehicle);

    const RowPlan rows =
        BestRows(plan.FloorLength, plan.FloorWidth, plan.FootprintLength, plan.FootprintWidth);
    plan.RowPallets = rows.Pallets;
    // The arrangement from the side is worked out only for a pallet that fits the floor at all.
    SideFloor side;
    if (rows.Pallets > 0)
        side = SideLoadedFloor(plan.FloorLength, plan.FloorWidth, plan.FootprintLength,
                               plan.FootprintWidth, budget);
    plan.SidePallets = std::max(side.Plan.Pallets, rows.Pallets);
    plan.SideProven = side.Proven;
    plan.SideUpperBound = side.UpperBound;
    if (choice.SideLoading && side.Plan.Pallets >= rows.Pallets)
        plan.Floor = std::move(side.Plan);
    else
        plan.Floor = RowsFloorPlan(rows, plan.FootprintLength, plan.FootprintWidth);

    plan.Capacity = CapacityOf(plan.Floor.Pallets, plan.Choice.TiersAllowed, plan.LoadedHeight,
                               vehicle.Height, plan.PalletGrossKg, vehicle.PayloadKg);
    switch (plan.Capacity.Refusal) {
    case CapacityRefusal::NoFloorRoom:
        return VehicleFailure{T::PalletOffFloor(vehicle.Name, plan.FootprintLength,
                                                plan.FootprintWidth, plan.FloorLength,
                                                plan.FloorWidth)};
    case CapacityRefusal::TooTall:
        return VehicleFailure{
            T::PalletTooTall(vehicle.Name, number(plan.LoadedHeight), number(vehicle.Height))};
    case CapacityRefusal::TooHeavy:
        return VehicleFailure{T::PalletTooHeavy(vehicle.Name, number(*plan.PalletGrossKg),
                                                number(*vehicle.PayloadKg))};
    case CapacityRefusal::None:
        break;
    }
    if (c.Request.BundlesInOrder) {
        plan.OrderPallets = PalletsForOrder(*c.Request.BundlesInOrder, load.Total);
        plan.Order = VehiclesForOrder(*plan.OrderPallets, plan.Capacity.PalletsPerVehicle);
    }
    plan.Lines = LinesOf(plan, separator);
    return plan;
}

void AddVehiclePlan(Calculation& c, VehiclePlan plan) {
    c.Vehicles = std::move(plan);
}
