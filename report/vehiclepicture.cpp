/*
 * Turns a vehicle floor drawing into pixels, into a drawing on any canvas, or into the heights it
 * needs across a given width. Each path lays the floor out first (LayOutVehicleFloor at the plan's
 * own sizes, FitVehicleFloor when text must stay readable). FitPlanView then maps the layout's
 * extent into the device rectangle, and its Scale serves both drawing and measuring.
 */
#include "report/vehiclepicture.h"

#include "canvas/imagecanvas.h"
#include "report/planpicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

QImage VehicleImage(const VehicleFloorDrawing& drawing, int width, int height) {
    const VehicleFloorLayout layout = LayOutVehicleFloor(drawing);
    const PlanRect& e = layout.Extent;
    // The image is sized from the extent first, so the canvas takes the plan's proportions and the
    // view then fills it from its corner.
    const auto [pixelsX, pixelsY] = FittedPixels(e, width, height);
    ImageCanvas canvas(pixelsX, pixelsY);
    DrawVehicleFloor(canvas, drawing, layout, FitPlanView(e, 0, 0, pixelsX, pixelsY));
    return canvas.Image();
}

void DrawVehiclePicture(Canvas& canvas, const VehicleFloorDrawing& drawing, int left, int top,
                        int width, int height, double smallestText) {
    const VehicleFloorLayout layout = FitVehicleFloor(drawing, width, height, smallestText);
    DrawVehicleFloor(canvas, drawing, layout, FitPlanView(layout.Extent, left, top, width, height));
}

double VehiclePlanHeight(const VehicleFloorDrawing& drawing, double width, double smallestText) {
    // A box far taller than any plan: the width alone sets the scale.
    const int across = static_cast<int>(std::lround(width));
    // At least one unit across keeps the box positive when the width rounds to 0. A width of 180.4
    // gives a box 180 wide and 18000 tall.
    const int tall = std::max(1, across) * 100;
    const VehicleFloorLayout layout = FitVehicleFloor(drawing, across, tall, smallestText);
    return FitPlanView(layout.Extent, 0, 0, across, tall).Scale *
           static_cast<double>(layout.Extent.Width);
}

double VehiclePlanLeastHeight(const VehicleFloorDrawing& drawing, double width,
                              double smallestText) {
    const int across = static_cast<int>(std::lround(width));
    // The words and the pallets' numbers on the device in a rectangle `height` high.
    const auto shown = [&](int height) {
        const VehicleFloorLayout layout = FitVehicleFloor(drawing, across, height, smallestText);
        const double scale = FitPlanView(layout.Extent, 0, 0, across, height).Scale;
        return std::pair{SmallestTextShare * static_cast<double>(layout.FontMm) * scale,
                         SmallestPalletNumberMm(drawing, layout) * scale};
    };
    const int tall = std::max(1, across) * 100;
    // Numbers too small even at the page's width are left out, and ask for nothing.
    const bool numbersRead = shown(tall).second >= smallestText;
    return LeastHeight(width, VehiclePlanHeight(drawing, width, smallestText), smallestText,
                       [&](int height) {
                           const auto [words, numbers] = shown(height);
                           return numbersRead ? std::min(words, numbers) : words;
                       });
}
