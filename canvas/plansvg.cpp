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
