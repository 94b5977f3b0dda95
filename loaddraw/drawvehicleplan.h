#pragma once

#include "loaddraw/drawlayerplan.h"
#include "planning/vehicles/floorplan.h"
#include "render/canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The vehicle plan as a picture: the load space seen from above and to scale, the front wall at
// the left and the doors at the right, each named under its end of the floor, every loaded pallet
// numbered in loading order, crosswise
// pallets shaded, the places left free outlined, the depth of each row and the inner sizes as
// dimension lines, the legend and the caption below. Laid out in millimetres and drawn through a
// view onto any canvas, as the layer plan is.

struct VehicleFloorTexts {
    std::string Title;
    std::vector<std::string> Caption;
    std::string FrontWall, Doors;
    std::string LengthwiseLegend, CrosswiseLegend;
    std::string TooManyPallets; // in place of the pallets of a floor too large to list
    std::string FreeLegend;     // in the legend only when a place is left free
};

struct VehicleFloorDrawing {
    std::int64_t InnerLength = 0, InnerWidth = 0;
    FloorPlan Floor;
    // The places loaded, the first of the floor's in loading order; none: every place. The
    // places after them are drawn free, unnumbered: the payload or the order leaves them empty.
    std::optional<std::int64_t> LoadedPlaces;
    VehicleFloorTexts Texts;
};

// Where everything goes, in the millimetres of the floor (its front left corner at 0, 0).
struct VehicleFloorLayout {
    PlanRect Extent;
    std::int64_t FontMm = 0;
    std::int64_t CaptionTop = 0;
    // The legend's entries in each of its rows, and the caption's lines, both broken to the
    // plan's width.
    std::vector<std::size_t> LegendRows;
    std::vector<std::string> CaptionLines;
};

VehicleFloorLayout LayOutVehicleFloor(const VehicleFloorDrawing& drawing);
// The same with text `fontMm` high (in the floor's millimetres), for a plan drawn small; with
// `wrap`, the legend and the caption broken to the floor's width, else on one line each.
VehicleFloorLayout LayOutVehicleFloor(const VehicleFloorDrawing& drawing, std::int64_t fontMm,
                                      bool wrap = true);

// The smallest text of the plan (the walls' names and the dimensions) as a share of the font:
// the whole size, as a plan drawn small on paper must still read them.
inline constexpr double SmallestTextShare = 1.0;

// The layout for a plan fitted into `width` x `height` device units (as FitPlanView fits it)
// whose smallest text comes out at least `smallestText` units high: the text is enlarged for a
// small box, as far as the box allows.
VehicleFloorLayout FitVehicleFloor(const VehicleFloorDrawing& drawing, int width, int height,
                                   double smallestText);

// The smallest of the loaded pallets' numbers, in the floor's millimetres: they are as large as
// their pallets hold them, so the plan must be drawn larger for them, not its text; infinite
// where no pallet is numbered.
double SmallestPalletNumberMm(const VehicleFloorDrawing& drawing, const VehicleFloorLayout& layout);

// Draws the plan. Changes the pen and the brush of the canvas.
void DrawVehicleFloor(Canvas& canvas, const VehicleFloorDrawing& drawing,
                      const VehicleFloorLayout& layout, const PlanView& view);

inline constexpr Colour VehicleFloorColour = MakeColour(226, 226, 226);
// A place left free: lighter than the floor, so it reads as room rather than as a pallet.
inline constexpr Colour FreePlaceColour = MakeColour(250, 250, 250);
