#include "canvas/plansvg.h"

#include "canvas/svgcanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A plan of absurd sizes still makes a document: its extent is kept within what an int holds.
int ClampedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
}

} // namespace

std::string PlanSvgDocument(const PlanPicture& plan) {
    const PlanLayout layout = LayOutPlan(plan.Layers, plan.Texts);
    const PlanRect& e = layout.Extent;
    SvgCanvas canvas(ClampedInt(e.X), ClampedInt(e.Y), std::max(1, ClampedInt(e.Length)),
                     std::max(1, ClampedInt(e.Width)));
    canvas.SetSizeUnit("mm");
    DrawLayerPlan(canvas, plan.Layers, plan.Texts, layout, PlanView{1, 0, 0});
    return canvas.Document();
}

std::string VehicleSvgDocument(const VehicleFloorDrawing& drawing) {
    const VehicleFloorLayout layout = LayOutVehicleFloor(drawing);
    const PlanRect& e = layout.Extent;
    // The extent is at most a few times the largest vehicle: it fits an int.
    SvgCanvas canvas(static_cast<int>(e.X), static_cast<int>(e.Y),
                     std::max(1, static_cast<int>(e.Length)),
                     std::max(1, static_cast<int>(e.Width)));
    canvas.SetSizeUnit("mm");
    DrawVehicleFloor(canvas, drawing, layout, PlanView{1, 0, 0});
    return canvas.Document();
}
