#include "report/planpicture.h"

#include "canvas/imagecanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

QImage PlanImage(const PlanPicture& plan, int width, int height) {
    const PlanLayout layout = LayOutPlan(plan.Layers, plan.Texts);
    const PlanRect& e = layout.Extent;
    const auto [pixelsX, pixelsY] = FittedPixels(e, width, height);
    ImageCanvas canvas(pixelsX, pixelsY);
    DrawLayerPlan(canvas, plan.Layers, plan.Texts, layout, FitPlanView(e, 0, 0, pixelsX, pixelsY));
    return canvas.Image();
}

void DrawPlanPicture(Canvas& canvas, const PlanPicture& plan, int left, int top, int width,
                     int height, double smallestText) {
    const PlanLayout layout = FitLayerPlan(plan.Layers, plan.Texts, width, height, smallestText);
    DrawLayerPlan(canvas, plan.Layers, plan.Texts, layout,
                  FitPlanView(layout.Extent, left, top, width, height));
}

double LeastHeight(double width, double fullWidth, double smallestText,
                   const std::function<double(int height)>& smallest) {
    const int across = static_cast<int>(std::lround(width));
    if (across <= 0 || !(smallestText > 0))
        return fullWidth;
    // Past the height the full width gives, a taller rectangle draws nothing larger.
    int low = 1, high = std::max(1, static_cast<int>(std::ceil(fullWidth)));
    if (smallest(high) < smallestText)
        return fullWidth;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (smallest(middle) >= smallestText)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

double PlanLeastHeight(const PlanPicture& plan, double width, double smallestText) {
    const int across = static_cast<int>(std::lround(width));
    // The words and the bundles' numbers on the device in a rectangle `height` high.
    const auto shown = [&](int height) {
        const PlanLayout layout =
            FitLayerPlan(plan.Layers, plan.Texts, across, height, smallestText);
        const double scale = FitPlanView(layout.Extent, 0, 0, across, height).Scale;
        return std::pair{SmallestPlanText(layout, across, height),
                         SmallestBundleNumberMm(plan.Layers, layout) * scale};
    };
    // A rectangle far taller than any plan: the width alone sets the scale.
    const int tall = std::max(1, across) * 100;
    const PlanLayout full = FitLayerPlan(plan.Layers, plan.Texts, across, tall, smallestText);
    const double fullHeight =
        FitPlanView(full.Extent, 0, 0, across, tall).Scale * static_cast<double>(full.Extent.Width);
    // Numbers too small even then are left out, and ask for nothing.
    const bool numbersRead = shown(tall).second >= smallestText;
    return LeastHeight(width, fullHeight, smallestText, [&](int height) {
        const auto [words, numbers] = shown(height);
        return numbersRead ? std::min(words, numbers) : words;
    });
}
