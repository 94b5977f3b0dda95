#pragma once

#include "loaddraw/stackedlayers.h"
#include "numbers/extended.h"
#include "render/PodNew.h"

#include <cstdint>
#include <vector>

// How many boxes DrawBlockPattern draws for these arguments (0 when no whole layer fits),
// without drawing. Held as a real: absurd sizes give counts beyond any integer type. A zero
// bundle size throws FloatingPointError as the drawing would.
Extended BlockPatternBoxCount(double Split, double RowSide, double SplitSide, double StackHeight,
                              double BundleLength, double BundleWidth, double BundleHeight);

// Draws every bundle of the load in the two-block arrangement for the given split, one box per
// bundle in the canvas's pen colour, bottom layer first and, within a layer, the crosswise block,
// its strip, the lengthwise block and its strip. Expects the scene fitted by DrawPallet; changes
// neither the scene nor the pen. A picture gets only the faces that can be seen (the same
// pixels); an operation list gets every box. Throws PictureTooLargeError, before drawing
// anything, when more than MaxPictureBundles bundles would be drawn.
void DrawBlockPattern(const SceneState& state, Canvas& canvas, double Split, double RowSide,
                      double SplitSide, double StackHeight, double BundleLength, double BundleWidth,
                      double BundleHeight);

// One layer of the drawing, its boxes in the order DrawBlockPattern paints them: what a picture
// that stacks layers of its own (a consolidated pallet) lays for a two-block layer. Empty when no
// whole layer fits or a layer would hold more than MaxPictureBundles boxes.
std::vector<LayerBox> BlockPatternLayer(double Split, double RowSide, double SplitSide,
                                        double StackHeight, double BundleLength, double BundleWidth,
                                        double BundleHeight);

// How many bundles the picture of these arguments paints where every bundle spans at least a
// pixel: those with a face that can be seen (0 when no whole layer fits). Exact while one layer
// holds at most MaxPictureBundles boxes; beyond that a count above the limit. A picture of
// narrower bundles paints more (see CoverDepth).
Extended BlockPatternVisibleCount(double Split, double RowSide, double SplitSide,
                                  double StackHeight, double BundleLength, double BundleWidth,
                                  double BundleHeight);
