#pragma once

#include "render/PodNew.h"
#include "render/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The pictures of a consolidated pallet: the loaded pallet in the oblique view of every load
// picture, its bundles in the colours of their orders, and a side view that stands its orders'
// stacks one on another, to scale, each named.

// One bundle: its footprint in whole millimetres from the pallet's corner, its underside and top
// above the pallet's deck.
struct StackedBox {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double BottomMm = 0, TopMm = 0;
    Colour Fill = clSilver;
};

// Opens the picture with the pallet of PalletLength x PalletWidth and the envelope of a load
// HeightMm high (DrawPallet), then draws every box as DrawBox draws a bundle, lower layers first
// and each layer from the back, whatever the order given. Throws PictureTooLargeError before
// any bundle when there are more than MaxPictureBundles.
void DrawStackedBoxes(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                      double HeightMm, std::vector<StackedBox> boxes, std::int64_t AreaWidth,
                      std::int64_t AreaHeight);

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
