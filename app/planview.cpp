#include "app/planview.h"

#include "report/planpicture.h"
#include "report/vehiclepicture.h"

#include <algorithm>

namespace {

// Keeps the plan's text off the picture's edge.
constexpr int Margin = 6;

} // namespace

void DrawPlanView(Canvas& canvas, const PlanPicture& plan, int width, int height,
                  const VehicleFloorDrawing* vehicle) {
    int innerWidth = width - 2 * Margin, innerHeight = height - 2 * Margin;
    if (vehicle) {
        // As tall as its proportions ask at the full width, but never more than half the area:
        // the layer is what the floor sheet is about.
        const PlanRect extent = LayOutVehicleFloor(*vehicle).Extent;
        const int wanted = extent.Length > 0 ? static_cast<int>(static_cast<double>(innerWidth) *
                                                                static_cast<double>(extent.Width) /
                                                                static_cast<double>(extent.Length))
                                             : innerHeight / 2;
        const int vehicleHeight = std::min(wanted, innerHeight / 2);
        innerHeight -= vehicleHeight + Margin;
        DrawVehiclePicture(canvas, *vehicle, Margin, Margin + innerHeight + Margin, innerWidth,
                           vehicleHeight);
    }
    if (plan.Layers.size() != 2) {
        DrawPlanPicture(canvas, plan, Margin, Margin, innerWidth, innerHeight);
        return;
    }
    // Each layer keeps its title; the caption under the plans goes under the lower one.
    PlanPicture upper{{plan.Layers[0]}, plan.Texts};
    PlanPicture lower{{plan.Layers[1]}, plan.Texts};
    upper.Texts.Caption.clear();
    upper.Texts.Titles.resize(std::min<std::size_t>(plan.Texts.Titles.size(), 1));
    if (plan.Texts.Titles.size() > 1)
        lower.Texts.Titles = {plan.Texts.Titles[1]};
    else
        lower.Texts.Titles.clear();
    // The height is shared in proportion to what each part holds, so both come out at one scale.
    const double upperMm = static_cast<double>(LayOutPlan(upper.Layers, upper.Texts).Extent.Width);
    const double lowerMm = static_cast<double>(LayOutPlan(lower.Layers, lower.Texts).Extent.Width);
    const int upperHeight = upperMm + lowerMm > 0
                                ? static_cast<int>(innerHeight * upperMm / (upperMm + lowerMm))
                                : innerHeight / 2;
    DrawPlanPicture(canvas, upper, Margin, Margin, innerWidth, upperHeight);
    DrawPlanPicture(canvas, lower, Margin, Margin + upperHeight, innerWidth,
                    innerHeight - upperHeight);
}
