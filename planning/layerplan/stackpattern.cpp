#include "planning/layerplan/stackpattern.h"

StackedLayers StackLayers(const LayerPlan& layer, std::int64_t layers, double bundleHeight,
                          bool alternate) {
    StackedLayers stack;
    const MirroredLayer mirrored = alternate ? MirrorLayer(layer) : MirroredLayer{};
    stack.EvenLayers = mirrored.Axis;
    const LayerPlan& even = mirrored.Axis == MirrorAxis::None ? layer : mirrored.Plan;
    stack.Bundles.reserve(static_cast<std::size_t>(layers) * layer.Bundles.size());
    for (std::int64_t n = 1; n <= layers; ++n) {
        const LayerPlan& plan = n % 2 == 0 ? even : layer;
        // Multiplied rather than summed layer by layer: a fractional height would otherwise
        // drift by a rounding step per layer up a tall stack.
        const double bottom = static_cast<double>(n - 1) * bundleHeight;
        std::int64_t index = 0;
        for (const PlanBundle& bundle : plan.Bundles)
            stack.Bundles.push_back({n, ++index, bundle.Rect, bundle.Turned, bottom});
    }
    return stack;
}
