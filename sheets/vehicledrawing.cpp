#include "sheets/vehicledrawing.h"

#include "shell/texts.h"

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
                                            plan.Capacity.PalletsPerVehicle)};
    if (plan.Order)
        drawing.Texts.Caption.push_back(
            T::VehiclesLine(plan.Order->Vehicles, plan.Order->PalletsOnLast));
    drawing.Texts.FrontWall = T::FrontWall;
    drawing.Texts.Doors = T::Doors;
    drawing.Texts.LengthwiseLegend = T::LengthwiseLegend;
    drawing.Texts.CrosswiseLegend = T::CrosswiseLegend;
    drawing.Texts.TooManyPallets = T::TooManyPallets;
    return drawing;
}
