/*
 * Builds layer plans in a frame whose origin is the pallet's corner: the pallet, the overhang
 * envelope, the bundles' footprint and, for layers small enough to list, each bundle's rectangle.
 * BlocksLayerPlan is the common builder, and TwoBlockLayerPlan feeds it the blocks of the
 * two-block layout. SameLayout and BundlesOnABundle compare plans through their rectangles sorted
 * by position, and MirrorLayer uses that to choose, among three reflections of a layer, the one
 * that stands fewest bundles exactly on a bundle below.
 */
#include "planning/layerplan/layerplan.h"

#include "planning/advisor/twoblocklayout.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// Halves rounded toward minus infinity, so a centred rectangle never leaves a larger one around
// the same centre when the difference of their sides is odd.
std::int64_t HalfDown(std::int64_t value) {
    // Example: -3 gives -2 where integer division would give -1; 3 gives 1.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

PlanRect Centred(std::int64_t length, std::int64_t width, const PlanRect& on) {
    // Example: a 1000 mm side on a 1200 mm pallet starts at 100; a 1250 mm envelope starts at -25,
    // past the pallet's edge.
    return {on.X + HalfDown(on.Length - length), on.Y + HalfDown(on.Width - width), length, width};
}

bool Listable(std::int64_t count) {
    // Above MaxPlanBundles a plan keeps its count and footprint but lists no bundles.
    return count <= MaxPlanBundles;
}

} // namespace

LayerPlan BlocksLayerPlan(const PlanFrame& frame, const std::vector<BundleBlock>& blocks) {
    LayerPlan plan;
    plan.Pallet = {0, 0, frame.PalletLength, frame.PalletWidth};
    // The envelope is the pallet grown by the whole allowed overhang on each side, split evenly
    // about its centre.
    plan.Envelope = Centred(frame.PalletLength + frame.MaxLengthOverhang,
                            frame.PalletWidth + frame.MaxWidthOverhang, plan.Pallet);
    plan.BundleLength = frame.BundleLength;
    plan.BundleWidth = frame.BundleWidth;

    std::int64_t reachX = 0, reachY = 0;
    for (const BundleBlock& b : blocks) {
        // Empty or negative blocks add neither count nor reach.
        if (b.Columns <= 0 || b.Rows <= 0)
            continue;
        plan.Count += b.Columns * b.Rows;
        // The footprint spans from the layout's origin to the farthest block edge and is then
        // centred on the pallet.
        reachX = std::max(reachX, b.X + b.Columns * b.LengthAlongX);
        reachY = std::max(reachY, b.Y + b.Rows * b.WidthAlongY);
    }
    plan.Footprint = Centred(reachX, reachY, plan.Pallet);
    if (!Listable(plan.Count))
        return plan;

    // A square bundle lies the same either way round, so none of it counts as turned.
    const bool square = frame.BundleLength == frame.BundleWidth;
    plan.Bundles.reserve(static_cast<std::size_t>(plan.Count));
    // Expanded positions are relative to the footprint's corner, so adding its X and Y puts the
    // layer where it is centred.
    for (const Placement& p : ExpandBlocks(blocks)) {
        plan.Bundles.push_back(
            {{plan.Footprint.X + p.X, plan.Footprint.Y + p.Y, p.LengthAlongX, p.WidthAlongY},
             !square && p.LengthAlongX != frame.BundleLength});
    }
    return plan;
}

LayerPlan TwoBlockLayerPlan(const PlanFrame& frame, std::int64_t rowSide, std::int64_t splitSide,
                            std::int64_t split) {
    // A zero or negative side gives a plan with count 0 and a zero-size footprint at the pallet's
    // centre.
    if (frame.BundleLength <= 0 || frame.BundleWidth <= 0 || rowSide <= 0 || splitSide <= 0)
        return BlocksLayerPlan(frame, {});
    return BlocksLayerPlan(frame, TwoBlockBlocks(rowSide, splitSide, frame.BundleLength,
                                                 frame.BundleWidth, split, false));
}

namespace {

LayerPlan Flipped(const LayerPlan& plan, bool flipY, bool flipX) {
    LayerPlan image = plan;
    const PlanRect& f = plan.Footprint;
    for (PlanBundle& bundle : image.Bundles) {
        PlanRect& r = bundle.Rect;
        if (flipY)
            r.Y = f.Y + (f.Y + f.Width) - (r.Y + r.Width);
        if (flipX)
            r.X = f.X + (f.X + f.Length) - (r.X + r.Length);
    }
    return image;
}

std::vector<PlanRect> SortedRects(const LayerPlan& plan) {
    std::vector<PlanRect> rects;
    rects.reserve(plan.Bundles.size());
    for (const PlanBundle& b : plan.Bundles)
        rects.push_back(b.Rect);
    // One fixed order over all four fields lets plans be compared whatever order their bundles
    // were listed in.
    std::sort(rects.begin(), rects.end(), [](const PlanRect& a, const PlanRect& b) {
        return std::tie(a.X, a.Y, a.Length, a.Width) < std::tie(b.X, b.Y, b.Length, b.Width);
    });
    return rects;
}

} // namespace

bool SameLayout(const LayerPlan& a, const LayerPlan& b) {
    // Two plans too large to list compare equal whenever their counts do, since both lists are
    // empty.
    return a.Count == b.Count && SortedRects(a) == SortedRects(b);
}

std::int64_t BundlesOnABundle(const LayerPlan& lower, const LayerPlan& upper) {
    const std::vector<PlanRect> below = SortedRects(lower);
    const auto before = [](const PlanRect& a, const PlanRect& b) {
        return std::tie(a.X, a.Y, a.Length, a.Width) < std::tie(b.X, b.Y, b.Length, b.Width);
    };
    std::int64_t on = 0;
    for (const PlanBundle& bundle : upper.Bundles)
        on += std::binary_search(below.begin(), below.end(), bundle.Rect, before) ? 1 : 0;
    return on;
}

MirroredLayer MirrorLayer(const LayerPlan& plan) {
    const std::pair<MirrorAxis, std::pair<bool, bool>> variants[] = {
        {MirrorAxis::AcrossWidth, {true, false}},
        {MirrorAxis::AcrossLength, {false, true}},
        {MirrorAxis::HalfTurn, {true, true}},
    };
    std::optional<MirroredLayer> best;
    for (const auto& [axis, flips] : variants) {
        MirroredLayer candidate{axis, Flipped(plan, flips.first, flips.second), 0};
        candidate.OnABundle = BundlesOnABundle(plan, candidate.Plan);
        // Only strictly fewer replaces, so on a tie the earlier variant wins.
        if (!best || candidate.OnABundle < best->OnABundle)
            best = std::move(candidate);
    }
    // Every variant stands every bundle on one below: alternating changes nothing.
    if (best->OnABundle == static_cast<std::int64_t>(plan.Bundles.size()))
        return {MirrorAxis::None, plan, best->OnABundle};
    return *best;
}
