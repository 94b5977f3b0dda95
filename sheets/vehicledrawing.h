#pragma once

#include "loaddraw/drawvehicleplan.h"
#include "shell/vehicleresult.h"

// The vehicle plan's picture with its words, made from the plan and nothing else: the inner
// floor of the vehicle, the pallets as the plan stands them, the title and the caption.
VehicleFloorDrawing VehicleDrawingOf(const VehiclePlan& plan);
