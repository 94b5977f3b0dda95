#pragma once

#include "loaddraw/drawvehicleplan.h"

#include <QImage>

#include <string>

// The vehicle plan as a file: one drawing routine, two documents, as the layer plan has; the SVG
// one is canvas/plansvg.h's, which the browser edition writes too.

// The plan as pixels, as large as fits in width x height and no larger than its size in
// millimetres; the picture takes the plan's proportions. Needs a QGuiApplication for the text.
QImage VehicleImage(const VehicleFloorDrawing& drawing, int width, int height);

// The plan fitted into a device rectangle of any canvas, its smallest text at least
// `smallestText` device units high as far as the rectangle allows (0: the plan's own sizes).
void DrawVehiclePicture(Canvas& canvas, const VehicleFloorDrawing& drawing, int left, int top,
                        int width, int height, double smallestText = 0);

// The height the plan takes across `width` device units with its smallest text at least
// `smallestText` units high.
double VehiclePlanHeight(const VehicleFloorDrawing& drawing, double width, double smallestText);

// The least height of a rectangle `width` units wide in which the plan's smallest text comes out
// at least `smallestText` units high (VehiclePlanHeight where none is enough).
double VehiclePlanLeastHeight(const VehicleFloorDrawing& drawing, double width,
                              double smallestText);

// The smallest text of a plan on paper, in millimetres: 8 points.
inline constexpr double SmallestPaperTextMm = 8 * 25.4 / 72;
