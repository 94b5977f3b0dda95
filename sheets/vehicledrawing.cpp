#include "sheets/vehicledrawing.h"

#include "shell/texts.h"

#include <algorithm>
#include <cmath>

VehicleFloorDrawing VehicleDrawingOf(const VehiclePlan& plan) {
    namespace T = Texts::Vehicles;
    VehicleFloorDrawing drawing;
    const Vehicle& v = plan.Choice.Choice;
    drawing.InnerLength = static_cast<std::int64_t>(std::floor(v.Length));
    drawing.InnerWidth = static_cast<std::int64_t>(std::floor(v.Width));
    drawing.Floor = plan.Floor;
    drawing.Texts.Title = T::PlanTitle(v.Name);
    drawing.Texts.Caption = {T::PlanCaption(plan.Capacity.FloorPallets, plan.Capacity.Tiers,
                                            plan.Capacity.PalletsPerVehicle,
                                            plan.Capacity.LimitedBy)};
    // The plan is of the first vehicle: a full one, or the only one with the order's pallets.
    // Where the payload or the order leaves places on the floor, they show free.
    std::int64_t onVehicle = plan.Capacity.PalletsPerVehicle;
    if (plan.Order && plan.Order->Vehicles == 1)
        onVehicle = plan.Order->PalletsOnLast;
    const std::int64_t tiers = std::max<std::int64_t>(1, plan.Capacity.Tiers);
    drawing.LoadedPlaces = (onVehicle + tiers - 1) / tiers;
    if (plan.Order)
        drawing.Texts.Caption.push_back(
            T::VehiclesLine(plan.Order->Vehicles, plan.Order->PalletsOnLast));
    drawing.Texts.FrontWall = T::FrontWall;
    drawing.Texts.Doors = T::Doors;
    drawing.Texts.LengthwiseLegend = T::LengthwiseLegend;
    drawing.Texts.CrosswiseLegend = T::CrosswiseLegend;
    drawing.Texts.FreeLegend = T::FreeLegend;
    drawing.Texts.TooManyPallets = T::TooManyPallets;
    return drawing;
}
