#pragma once

#include <utility>

#include "planning/layerplan/layerplan.h"
#include "render/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The layer plan as a picture: one layer, or a layer and its mirror image side by side, seen from
// above and to scale, each with the pallet, the dashed overhang envelope, the load's footprint,
// dimension lines and every bundle numbered in placing order; below them the legend and the
// caption. Laid out in millimetres and drawn through a view onto any canvas, so the SVG file, the
// PNG, the PDF report and the printer show one drawing.

// The words of the picture, made by the shell; the drawing adds only numbers.
struct PlanTexts {
    std::vector<std::string> Titles;  // one above each layer drawn
    std::vector<std::string> Caption; // lines below the plans
    std::string LengthwiseLegend;     // beside the shade of bundles lying lengthwise
    std::string TurnedLegend;         // beside the shade of bundles turned a quarter turn
    std::string OverhangPrefix;       // before the overhang written at each side
    std::string InsetPrefix;          // instead, where the load stays inside the pallet's edge
    std::string TooManyBundles;       // in place of the bundles of a layer too large to list
};

// One picture of the plan: the layers side by side and the words around them.
struct PlanPicture {
    std::vector<LayerPlan> Layers;
    PlanTexts Texts;
};

// Where everything goes, in the millimetres of the first layer's frame (its pallet corner at
// 0, 0, y growing away from the viewer's top edge).
struct PlanLayout {
    PlanRect Extent;                     // everything drawn
    std::vector<std::int64_t> LayerLeft; // x shift of each layer's frame
    std::int64_t FontMm = 0;             // height of the ordinary text
    std::int64_t CaptionTop = 0;         // y of the legend row; the caption follows it
    // A bundle's number that would come out smaller than this is left out, as one that could
    // not be read.
    double SmallestNumberMm = 0;
};

PlanLayout LayOutPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts);
// The same with text `fontMm` high, for a plan drawn small.
PlanLayout LayOutPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts,
                      std::int64_t fontMm);

// The smallest text of the plan (the overhangs written at the sides) as a share of the font.
inline constexpr double SmallestPlanTextShare = 0.75;

// Millimetres to device pixels: device = origin + scale * mm, rounded to the nearest pixel.
struct PlanView {
    double Scale = 1;
    double OriginX = 0, OriginY = 0;
};

// The view that shows `extent` as large as fits in the device rectangle, centred in it.
PlanView FitPlanView(const PlanRect& extent, int left, int top, int width, int height);

// The pixels of an image that shows `extent` whole within width x height, never enlarged
// beyond a pixel a millimetre: the image of a small plan is no larger than the plan.
std::pair<int, int> FittedPixels(const PlanRect& extent, int width, int height);

// The layout for a plan fitted into `width` x `height` device units (as FitPlanView fits it)
// whose smallest text comes out at least `smallestText` units high: the text is enlarged for a
// small box, as far as the box allows and never beyond a tenth of the pallet's shorter side, and
// the bundles' numbers that would still come out smaller are left out.
PlanLayout FitLayerPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts, int width,
                        int height, double smallestText);

// The smallest words of the layout on the device, fitted into width x height.
double SmallestPlanText(const PlanLayout& layout, int width, int height);
// The smallest of the bundles' numbers, in the plan's millimetres: they are as large as their
// bundles hold them, so the plan must be drawn larger for them, not its text; infinite where no
// bundle is listed.
double SmallestBundleNumberMm(const std::vector<LayerPlan>& layers, const PlanLayout& layout);

// Draws the plan. Changes the pen and the brush of the canvas.
void DrawLayerPlan(Canvas& canvas, const std::vector<LayerPlan>& layers, const PlanTexts& texts,
                   const PlanLayout& layout, const PlanView& view);

// The colours, for the tests that look for them.
inline constexpr Colour PlanPalletColour = MakeColour(236, 224, 200);
inline constexpr Colour PlanLengthwiseColour = MakeColour(214, 230, 245);
inline constexpr Colour PlanTurnedColour = MakeColour(140, 186, 222);
