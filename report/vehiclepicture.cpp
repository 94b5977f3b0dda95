#include "report/vehiclepicture.h"

#include "canvas/imagecanvas.h"

#include <algorithm>
#include <cmath>

QImage VehicleImage(const VehicleFloorDrawing& drawing, int width, int height) {
    const VehicleFloorLayout layout = LayOutVehicleFloor(drawing);
    const PlanRect& e = layout.Extent;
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
    const int tall = std::max(1, across) * 100;
    const VehicleFloorLayout layout = FitVehicleFloor(drawing, across, tall, smallestText);
    return FitPlanView(layout.Extent, 0, 0, across, tall).Scale *
           static_cast<double>(layout.Extent.Width);
}
