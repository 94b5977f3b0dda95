#pragma once

#include "numbers/extended.h"
#include "render/PodNew.h"

#include <cstdint>

// Opens a picture: puts the rotation centre at the origin, clears the area to white, fits the
// view to the box PalletLength x PalletWidth x StackHeight and draws, as seven boxes in a fixed
// order, the pallet below the load and the stacking envelope above it, all in the canvas's pen
// colour. The area sizes are taken as 32-bit values. A BundleHeight of 0 throws
// FloatingPointError once the area is cleared and fitted, before any box is drawn.
void DrawPallet(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                double StackHeight, double BundleHeight, std::int64_t AreaWidth,
                std::int64_t AreaHeight);

// As DrawPallet, under a load of LoadHeight whatever its layers: the envelope rises the rest of
// StackHeight above the load's top. A load of whole layers of one bundle, trunc(StackHeight /
// BundleHeight) of them, gets DrawPallet's picture.
void DrawPalletUnder(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                     double StackHeight, Extended LoadHeight, std::int64_t AreaWidth,
                     std::int64_t AreaHeight);
