/*
 * Turns a finished calculation into the layer plans and pictures the sheets draw. FrameOf puts the
 * plan's pallet, the overhangs and the bundle into one frame. The two-block layer comes from the
 * plan's row and split sides. The best layer comes from the advice's blocks, and only when
 * BestLayerHelps says it beats two blocks. Picture wraps one layer with its titles, caption and
 * legends, and with alternation on it adds the mirrored layer with odd and even titles.
 */
#include "sheets/layerplans.h"

#include "shell/texts.h"

#include <cmath>

namespace {

// Drops the fraction, so 1199.9 mm becomes 1199 and a side is never rounded up past what the plan
// measured.
std::int64_t WholeMm(double value) {
    return static_cast<std::int64_t>(std::trunc(value));
}

PlanFrame FrameOf(const Calculation& c) {
    const LoadRequest& r = c.Request.Load;
    // The plan's pallet sides are already exchanged when it turned the pallet, so the overhangs,
    // given for the typed sides, are exchanged here to match; the bundle's sides are taken from
    // the request unchanged.
    const bool turned = c.Plan.Turned;
    return {WholeMm(c.Plan.PalletLength),
            WholeMm(c.Plan.PalletWidth),
            turned ? r.WidthOverhang : r.LengthOverhang,
            turned ? r.LengthOverhang : r.WidthOverhang,
            WholeMm(r.BundleLength),
            WholeMm(r.BundleWidth)};
}

// False when the calculation has no advice, so the callers that go on to read c.Advice->… only do
// so when Advice holds a value.
bool BestBeatsTwoBlocks(const Calculation& c) {
    return c.Advice && BestLayerHelps(*c.Advice);
}

PlanPicture Picture(const Calculation& c, const LayerPlan& layer, const std::string& title,
                    std::vector<std::string> caption, Alternation alternation) {
    PlanPicture picture;
    picture.Layers = {layer};
    picture.Texts.Titles = {title};
    if (alternation == Alternation::On) {
        const MirroredLayer mirrored = MirrorLayer(layer);
        // A layer that mirrors onto itself is drawn once, with a caption line saying so, rather
        // than twice alike.
        if (mirrored.Axis == MirrorAxis::None) {
            caption.push_back(Texts::Sheet::MirrorSame);
        } else {
            picture.Layers.push_back(mirrored.Plan);
            picture.Texts.Titles = {title + ". " + Texts::Sheet::OddLayers,
                                    Texts::Sheet::EvenLayers};
        }
    }
    picture.Texts.Caption = std::move(caption);
    // The legend names the bundle by its sides as typed, not as the plan may have turned them.
    picture.Texts.LengthwiseLegend =
        Texts::Sheet::BundleLegend(c.Request.Typed.BundleLength, c.Request.Typed.BundleWidth);
    picture.Texts.TurnedLegend = Texts::Sheet::Turned;
    picture.Texts.OverhangPrefix = Texts::Sheet::OverhangPrefix;
    picture.Texts.InsetPrefix = Texts::Sheet::InsetPrefix;
    picture.Texts.TooManyBundles = Texts::Sheet::TooManyBundles;
    return picture;
}

} // namespace

LayerPlan TwoBlockLayerPlanOf(const Calculation& c) {
    return TwoBlockLayerPlan(FrameOf(c), WholeMm(c.Plan.RowSide), WholeMm(c.Plan.SplitSide),
                             WholeMm(c.Plan.Split));
}

std::optional<LayerPlan> BestLayerPlanOf(const Calculation& c) {
    if (!BestBeatsTwoBlocks(c))
        return std::nullopt;
    return BlocksLayerPlan(FrameOf(c), c.Advice->Best.Blocks);
}

PlanPicture TwoBlockPlanPicture(const Calculation& c, Alternation alternation) {
    // The caption always starts with the plan's count line, and gets a second line about the
    // better layer only when the advice beats two blocks.
    std::vector<std::string> caption{
        Texts::Sheet::PlanCaption(c.Plan.LayerCount, c.Plan.Layers, c.Plan.Total)};
    if (BestBeatsTwoBlocks(c))
        caption.push_back(
            Texts::Sheet::BestBeatsTwoBlocks(c.Advice->Best.Count, c.Advice->TwoBlockCount));
    return Picture(c, TwoBlockLayerPlanOf(c), Texts::Sheet::TwoBlockTitle, std::move(caption),
                   alternation);
}

std::optional<PlanPicture> BestPlanPicture(const Calculation& c, Alternation alternation) {
    const std::optional<LayerPlan> best = BestLayerPlanOf(c);
    if (!best)
        return std::nullopt;
    // BestLayerPlanOf returns a layer only when Advice holds one, so Advice is present here; the
    // counts come from the best layer's own plan, not from c.Plan.
    const LoadPlan& plan = c.Advice->BestPlan;
    return Picture(
        c, *best, Texts::Sheet::BestTitle,
        {Texts::Sheet::PlanCaption(plan.LayerCount, plan.Layers, plan.Total),
         Texts::Sheet::BestBeatsTwoBlocks(c.Advice->Best.Count, c.Advice->TwoBlockCount)},
        alternation);
}
