#pragma once

#include "loaddraw/drawlayerplan.h"
#include "planning/vehicles/floorplan.h"
#include "render/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The vehicle plan as a picture: the load space seen from above and to scale, the front wall at
// the left and the doors at the right, every loaded pallet numbered in loading order, crosswise
// pallets shaded, the depth of each row and the inner sizes as dimension lines, the legend and
// the caption below. Laid out in millimetres and drawn through a view onto any canvas, as the
// layer plan is.

struct VehicleFloorTexts {
    std::string Title;
    std::vector<std::string> Caption;
    std::string FrontWall, Doors;
    std::string LengthwiseLegend, CrosswiseLegend;
    std::string TooManyPallets; // in place of the pallets of a floor too large to list
};

struct VehicleFloorDrawing {
    std::int64_t InnerLength = 0, InnerWidth = 0;
    FloorPlan Floor;
    VehicleFloorTexts Texts;
};

// Where everything goes, in the millimetres of the floor (its front left corner at 0, 0).
struct VehicleFloorLayout {
    PlanRect Extent;
    std::int64_t FontMm = 0;
    std::int64_t CaptionTop = 0;
};

VehicleFloorLayout LayOutVehicleFloor(const VehicleFloorDrawing& drawing);

// Draws the plan. Changes the pen and the brush of the canvas.
void DrawVehicleFloor(Canvas& canvas, const VehicleFloorDrawing& drawing,
                      const VehicleFloorLayout& layout, const PlanView& view);

inline constexpr Colour VehicleFloorColour = MakeColour(226, 226, 226);
