#pragma once

#include "canvas/plansvg.h"
#include "loaddraw/drawlayerplan.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

// The layer plan as a file: one drawing routine, two documents.

// The plan as pixels, as large as fits in width x height and no larger than the plan's size in
// millimetres; the picture takes the plan's proportions. Needs a QGuiApplication for the text.
QImage PlanImage(const PlanPicture& plan, int width, int height);

// The plan fitted into a device rectangle of any canvas, its smallest text at least
// `smallestText` device units high as far as the rectangle allows (0: the plan's own sizes).
void DrawPlanPicture(Canvas& canvas, const PlanPicture& plan, int left, int top, int width,
                     int height, double smallestText = 0);

// The least height of a rectangle `width` device units wide in which the plan's smallest text
// comes out at least `smallestText` units high; where no height does, the height the plan
// takes across the width.
double PlanLeastHeight(const PlanPicture& plan, double width, double smallestText);

// The smallest text of a layer plan on paper, in millimetres: 7 points.
inline constexpr double SmallestPlanPaperTextMm = 7 * 25.4 / 72;

// The least height of a rectangle `width` units wide in which a drawing's smallest text reaches
// `smallestText`, found by halving: `smallest(height)` is the text a height gives, growing with
// it. The height the width alone allows (the drawing's proportions at full width, `fullWidth`)
// where none is enough.
double LeastHeight(double width, double fullWidth, double smallestText,
                   const std::function<double(int height)>& smallest);
