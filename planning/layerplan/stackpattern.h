#pragma once

#include "planning/layerplan/layerplan.h"

#include <cstdint>
#include <vector>

// A full pallet as a palletiser builds it: every bundle of every layer, bottom layer first, each
// layer in its placing order. The layers repeat the one layer plan, or alternate it with its
// mirror image for interlocking stacks. Positions are the layer plan's (x and y from the
// pallet's corner in the plan's frame) with the height above the pallet's top face added.

struct StackedBundle {
    std::int64_t Layer = 0; // from 1, the bottom layer
    std::int64_t Index = 0; // from 1, the place in the layer's placing order
    PlanRect Rect;
    bool Turned = false;
    double BottomMm = 0; // the bundle's underside above the pallet's top face
};

struct StackedLayers {
    // How the even layers lie: as the odd ones when not alternating or when every mirror image
    // gives the same layout (None), otherwise the mirror image across that axis.
    MirrorAxis EvenLayers = MirrorAxis::None;
    std::vector<StackedBundle> Bundles;
};

// `layers` layers of `bundleHeight` on top of each other, the even ones mirrored when
// `alternate` is set. The layer must list its bundles (see MaxPlanBundles).
StackedLayers StackLayers(const LayerPlan& layer, std::int64_t layers, double bundleHeight,
                          bool alternate);
