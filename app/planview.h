#pragma once

#include "loaddraw/drawlayerplan.h"
#include "loaddraw/drawvehicleplan.h"

class Canvas;

// The layer plan in the window's picture area, which is tall and narrow. A layer and its
// alternate stand one above the other there, each across the whole width, unless side by side
// draws them larger (as under a vehicle plan, which leaves them a low band); the files and the
// report page, which are wide, keep them side by side. The vehicle plan, long and low, stands
// across the foot of the area under them.
void DrawPlanView(Canvas& canvas, const PlanPicture& plan, int width, int height,
                  const VehicleFloorDrawing* vehicle = nullptr);
