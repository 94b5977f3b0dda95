#include "app/planview.h"

#include "report/planpicture.h"
#include "report/vehiclepicture.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the plan's text off the picture's edge.
constexpr int Margin = 6;
// The vehicle plan's smallest text on screen, in pixels: as large as the window's smaller
// lines.
constexpr double SmallestScreenText = 10;

} // namespace

void DrawPlanView(Canvas& canvas, const PlanPicture& plan, int width, int height,
                  const VehicleFloorDrawing* vehicle) {
    int innerWidth = width - 2 * Margin, innerHeight = height - 2 * Margin;
    if (vehicle) {
        // As tall as it comes out across the full width with its text readable, but never more
        // than half the area (a quarter under two layers): the layers are what the floor sheet
        // is about.
        const int wanted = static_cast<int>(
            std::ceil(VehiclePlanHeight(*vehicle, innerWidth, SmallestScreenText)));
        // Two alternating layers need more of the height to keep their numbers.
        const int most = plan.Layers.size() == 2 ? innerHeight / 4 : innerHeight / 2;
        const int vehicleHeight = std::clamp(wanted, 0, most);
        innerHeight -= vehicleHeight + Margin;
        DrawVehiclePicture(canvas, *vehicle, Margin, Margin + innerHeight + Margin, innerWidth,
                           vehicleHeight, SmallestScreenText);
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
    // One above the other or side by side, whichever draws the layers larger: under a vehicle
    // plan the two stacked would shrink until their numbers could not be read. The room is
    // shared in proportion to what each part holds, so both come out at one scale.
    const PlanRect upperMm = LayOutPlan(upper.Layers, upper.Texts).Extent;
    const PlanRect lowerMm = LayOutPlan(lower.Layers, lower.Texts).Extent;
    const auto scale = [](double room, std::int64_t mm) {
        return mm > 0 ? room / static_cast<double>(mm) : 0.0;
    };
    const double roomX = innerWidth, roomY = innerHeight;
    const double stacked = std::min(scale(roomX, std::max(upperMm.Length, lowerMm.Length)),
                                    scale(roomY, upperMm.Width + lowerMm.Width));
    const double beside = std::min(scale(roomX - Margin, upperMm.Length + lowerMm.Length),
                                   scale(roomY, std::max(upperMm.Width, lowerMm.Width)));
    if (beside > stacked) {
        const int upperWidth =
            upperMm.Length + lowerMm.Length > 0
                ? static_cast<int>((roomX - Margin) * static_cast<double>(upperMm.Length) /
                                   static_cast<double>(upperMm.Length + lowerMm.Length))
                : innerWidth / 2;
        DrawPlanPicture(canvas, upper, Margin, Margin, upperWidth, innerHeight);
        DrawPlanPicture(canvas, lower, Margin + upperWidth + Margin, Margin,
                        innerWidth - upperWidth - Margin, innerHeight);
        return;
    }
    const int upperHeight =
        upperMm.Width + lowerMm.Width > 0
            ? static_cast<int>(roomY * static_cast<double>(upperMm.Width) /
                               static_cast<double>(upperMm.Width + lowerMm.Width))
            : innerHeight / 2;
    DrawPlanPicture(canvas, upper, Margin, Margin, innerWidth, upperHeight);
    DrawPlanPicture(canvas, lower, Margin, Margin + upperHeight, innerWidth,
                    innerHeight - upperHeight);
}
