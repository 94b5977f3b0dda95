#pragma once

#include "loaddraw/drawlayerplan.h"
#include "loaddraw/drawvehicleplan.h"

#include <string>

// The layer plan as an SVG document in millimetres: the viewBox in millimetres with the first
// pallet's corner at 0, 0, x along the pallet length and y along its width, every bundle one
// <rect class="bundle" x= y= width= height=/>. No Qt: the browser edition writes it too.
std::string PlanSvgDocument(const PlanPicture& plan);

// The vehicle plan the same way: the viewBox in millimetres with the floor's front left corner
// at 0, 0, x along the vehicle towards the doors, every loaded pallet one
// <rect class="pallet" x= y= width= height=/> in loading order.
std::string VehicleSvgDocument(const VehicleFloorDrawing& drawing);
