#pragma once

#include "loaddraw/stackedlayers.h"
#include "render/PodNew.h"
#include "render/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The pictures of a consolidated pallet: the loaded pallet in the oblique view of every load
// picture, its bundles in the colours of their orders, and a side view that stands its orders'
// stacks one on another, to scale, each named.

// One order's part of the pallet: whole layers of one layout, and on them the first bundles of
// another such layer when the order ends mid-layer.
struct StackedSegment {
    // A whole layer, its footprints in whole millimetres from the pallet's corner, in the order
    // the bundles are placed (the part layer is the first PartBundles of them).
    std::vector<LayerBox> Layer;
    std::int64_t FullLayers = 0, PartBundles = 0;
    double BundleHeight = 0;
    Colour Fill = clSilver;
};

// The loaded pallet: the pallet of PalletLength x PalletWidth and the envelope of StackHeight
// (the load's own height when that is more) as DrawPalletUnder draws them, then the segments from
// the bottom, each in its colour. A segment's layers are stacked as the single load stacks its
// layers, from its top down, the top segment's top at z = 0, each segment starting where the one
// above ends; every layer is painted back to front (BackToFront), with the faces a picture leaves
// out as the single load leaves them. A pallet of one segment of whole layers, the layer given as
// the block pattern paints it, is the single load's picture operation for operation.
//
// Throws PictureTooLargeError after the pallet, before any bundle, when the picture would paint
// more than MaxPictureBundles bundles, or when a segment has bundles but no layer listed.
void DrawStackedSegments(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                         double StackHeight, const std::vector<StackedSegment>& segments,
                         std::int64_t AreaWidth, std::int64_t AreaHeight);

// One order's stack in the side view.
struct SideSegment {
    double LengthMm = 0, HeightMm = 0;
    Colour Fill = clSilver;
    std::string Name;
};

// The side view in the rectangle left, top, width x height: the pallet's deck PalletLength long,
// the segments bottom to top over it, each a rectangle of its length and height with its name
// beside it, all to one scale.
void DrawSegmentsSide(Canvas& canvas, int left, int top, int width, int height, double PalletLength,
                      const std::vector<SideSegment>& segments);
