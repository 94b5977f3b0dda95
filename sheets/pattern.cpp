/*
 * Builds the palletiser's stacking pattern from a calculation: it picks the two-block or the best
 * layer, checks its plan's bundle total, then has StackLayers stack that layer as many layers high
 * as the plan gives.
 */
#include "sheets/pattern.h"

#include "shell/errorreport.h"
#include "shell/texts.h"

#include <optional>

PalletPattern PatternOf(const Calculation& c, PatternLayer layer, Alternation alternation) {
    std::optional<LayerPlan> best;
    // A best layer asked for that does not beat two blocks leaves best empty, so the pattern falls
    // back to the two-block layer and records that in Layer.
    if (layer == PatternLayer::Best)
        best = BestLayerPlanOf(c);
    // The best layer's plan carries its own layer count, cut to a weight limit as the
    // two-block plan's is.
    const LoadPlan& plan = best ? c.Advice->BestPlan : c.Plan;
    // Zero bundles would give an empty pattern, and above MaxPatternBundles the stack is too large
    // to write, so both cases stop before StackLayers runs.
    if (plan.Total <= 0)
        throw CommandFailure(Texts::ErrorReport(Texts::Pattern::NothingFits));
    if (plan.Total > MaxPatternBundles)
        throw CommandFailure(
            Texts::ErrorReport(Texts::Pattern::TooManyBundles(plan.Total, MaxPatternBundles)));
    const LayerPlan layerPlan = best ? *best : TwoBlockLayerPlanOf(c);

    PalletPattern pattern;
    pattern.Layer = best ? PatternLayer::Best : PatternLayer::TwoBlock;
    pattern.Alternating = alternation == Alternation::On;
    pattern.Pallet = layerPlan.Pallet;
    pattern.PalletTurned = c.Plan.Turned;
    pattern.BundleLength = layerPlan.BundleLength;
    pattern.BundleWidth = layerPlan.BundleWidth;
    pattern.BundleHeight = c.Request.Load.BundleHeight;
    pattern.Layers = plan.Layers;
    pattern.PerLayer = plan.LayerCount;
    pattern.Stack = StackLayers(layerPlan, plan.Layers, pattern.BundleHeight, pattern.Alternating);
    return pattern;
}
