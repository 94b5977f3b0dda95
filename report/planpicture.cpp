#include "report/planpicture.h"

#include "canvas/imagecanvas.h"

#include <algorithm>
#include <cmath>

QImage PlanImage(const PlanPicture& plan, int width, int height) {
    const PlanLayout layout = LayOutPlan(plan.Layers, plan.Texts);
    const PlanRect& e = layout.Extent;
    const auto [pixelsX, pixelsY] = FittedPixels(e, width, height);
    ImageCanvas canvas(pixelsX, pixelsY);
    DrawLayerPlan(canvas, plan.Layers, plan.Texts, layout, FitPlanView(e, 0, 0, pixelsX, pixelsY));
    return canvas.Image();
}

void DrawPlanPicture(Canvas& canvas, const PlanPicture& plan, int left, int top, int width,
                     int height) {
    const PlanLayout layout = LayOutPlan(plan.Layers, plan.Texts);
    DrawLayerPlan(canvas, plan.Layers, plan.Texts, layout,
                  FitPlanView(layout.Extent, left, top, width, height));
}
