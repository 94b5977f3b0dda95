#pragma once

#include "loaddraw/drawlayerplan.h"
#include "loaddraw/drawvehicleplan.h"

class Canvas;

// The layer plan in the window's picture area, which is tall and narrow. A layer and its
// alternate side by side would leave each a quarter of the area and text too small to read, so
// they stand one above the other there, each across the whole width; the files and the report
// page, which are wide, keep them side by side. The vehicle plan, long and low, stands across
// the foot of the area under them.
void DrawPlanView(Canvas& canvas, const PlanPicture& plan, int width, int height,
                  const VehicleFloorDrawing* vehicle = nullptr);
