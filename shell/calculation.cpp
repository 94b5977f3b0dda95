/*
 * Runs one calculation from request to figures and texts. CalculateOrRaise plans the load, weighs
 * it, turns the typed pallet to match the plan, then has DescribePlan write every line; Calculate
 * turns any std::exception along the way into a CalculationFailure. Advice comes from AdviseOn,
 * during Calculate or later, and AddAdvice stores it. WithBestLayer copies a calculation onto the
 * advice's best plan and runs the same DescribePlan, so both layers' figures come from one walk.
 */
#include "shell/calculation.h"

#include "planning/bundlecalc.h"
#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/resulttexts.h"
#include "shell/sizeguard.h"
#include "shell/texts.h"

#include <algorithm>
#include <utility>

// Fills the bundle fields from the box fields, one step at a time and each only when its inputs
// are there. The sides need all three box sides, the height needs a positive boxes-per-bundle, and
// the bundles in the order need boxes in the order.
void DeriveBundleFromBox(CalculationInputs& inputs, char decimalSeparator) {
    if (inputs.BoxLength.empty() || inputs.BoxWidth.empty() || inputs.BoxHeight.empty())
        return;
    const auto [length, width, height] =
        ToWholeSizes(inputs.BoxLength, inputs.BoxWidth, inputs.BoxHeight);
    // Sizes that read as not given return here, leaving every typed bundle field as it was.
    if (!SizeGiven(length, width, height))
        return;
    const double flute = FluteThickness(inputs.FluteProfile, decimalSeparator);
    inputs.BundleLength = std::to_string(BundleLengthFromBox(length, width, flute));
    inputs.BundleWidth = std::to_string(BundleWidthFromBox(width, height, flute));
    if (inputs.BoxesPerBundle.empty())
        return;
    // A count of zero or less stops here: the length and width are already derived, but the typed
    // height and order are left alone.
    const std::int32_t perBundle = ToWhole(inputs.BoxesPerBundle);
    if (perBundle <= 0)
        return;
    inputs.BundleHeight = std::to_string(BundleHeightFromBoxes(perBundle, flute));
    if (!inputs.BoxesInOrder.empty())
        inputs.BundlesInOrder =
            std::to_string(BundlesForBoxes(ToWhole(inputs.BoxesInOrder), perBundle));
}

namespace {

// The sizes the text block writes: the plan's pallet (turned with the plan), the bundle as typed.
TextBlockFields TextFieldsOf(const Calculation& c) {
    TextBlockFields fields;
    // The pallet is the one as shown, turned with the plan, while the bundle's length and width
    // stay as typed and its height is the loaded value.
    fields.PalletLength = c.Pallet.Length;
    fields.PalletWidth = c.Pallet.Width;
    fields.BundleLength = c.Request.Typed.BundleLength;
    fields.BundleWidth = c.Request.Typed.BundleWidth;
    fields.BundleHeight = c.Request.Load.BundleHeight;
    fields.BundlesInOrder = c.Request.BundlesInOrder;
    fields.DecimalSeparator = c.Request.DecimalSeparator;
    return fields;
}

// Sides and overhangs are swapped together, so each overhang stays with the side it was typed for.
ShownPallet PalletAsShown(const CalculationInputs& typed, bool turned) {
    ShownPallet pallet{typed.PalletLength, typed.PalletWidth, typed.LengthOverhang,
                       typed.WidthOverhang};
    if (turned) {
        std::swap(pallet.Length, pallet.Width);
        std::swap(pallet.LengthOverhang, pallet.WidthOverhang);
    }
    return pallet;
}

std::optional<BoxCounts> BoxCountsOf(const CalculationRequest& request, const LoadPlan& plan) {
    // No box, no boxes per bundle, or a count of zero or less gives no box figures at all.
    if (!request.Box || !request.Box->PerBundle || *request.Box->PerBundle <= 0)
        return std::nullopt;
    BoxCounts boxes;
    boxes.PerPallet = plan.Total * *request.Box->PerBundle;
    const std::optional<std::int32_t>& inOrder = request.Box->InOrder;
    // Example: 10 boxes a bundle and 40 bundles a pallet give PerPallet 400; an order of 1000
    // boxes is 100 bundles, and if PalletsForOrder gives 3 pallets, the last holds 1000 - 2 × 400
    // = 200.
    if (inOrder && *inOrder > 0 && boxes.PerPallet > 0) {
        const std::int64_t pallets =
            PalletsForOrder(BundlesForBoxes(*inOrder, *request.Box->PerBundle), plan.Total);
        boxes.OnLastPallet = *inOrder - (pallets - 1) * boxes.PerPallet;
    }
    return boxes;
}

// Every figure and line of the plan the calculation holds, its weights already cut: one walk
// for the two-block layer and for the best one, so the two can never be described apart.
void DescribePlan(Calculation& result) {
    const CalculationRequest& request = result.Request;
    const LoadPlan& plan = result.Plan;
    // Lines is reset first so that a Pallets line from an earlier plan does not survive when there
    // is no order size; WithBestLayer runs this on a copy.
    result.Lines = {};
    result.Lines.Total = TotalLine(plan);
    result.Lines.Layers = LayersLine(plan);
    result.Lines.Overhangs = OverhangsLine(plan);
    if (request.BundlesInOrder)
        result.Lines.Pallets = PalletsLine(plan, *request.BundlesInOrder);
    // Weighing comes before the texts, since WeightLines reads the weights that WeighOrder fills.
    WeighOrder(result.Weights, plan, request.BundlesInOrder);
    result.WeightLines = WeightLines(result.Weights, request.DecimalSeparator);

    result.TextBlock = TextBlockLines(plan, TextFieldsOf(result));
    // TextBlock feeds PictureText; SheetTextBlock, in the agreeing wording, is the one the sheet's
    // result section prints.
    result.SheetTextBlock = TextBlockLines(plan, TextFieldsOf(result), Wording::Agreeing);
    // Cleared so that PictureText is empty unless AddText asks for it, whatever the copied
    // calculation held.
    result.PictureText.clear();
    if (request.Typed.AddText)
        result.PictureText = result.TextBlock;

    // A negative overhang is an inset and does not enlarge the outer size: a 1200 mm pallet with
    // -20 stays 1200 long, and with 30 it becomes 1230.
    result.Outer = {plan.PalletLength + std::max<std::int64_t>(plan.LengthOverhang, 0),
                    plan.PalletWidth + std::max<std::int64_t>(plan.WidthOverhang, 0),
                    LoadedPalletHeight(request.Load.BundleHeight, plan.Layers)};
    result.Boxes = BoxCountsOf(request, plan);
    const char separator = request.DecimalSeparator;
    result.SheetLines = {
        Texts::Sheet::OuterSizeLine(FormatGeneral(result.Outer.LengthMm, separator),
                                    FormatGeneral(result.Outer.WidthMm, separator),
                                    FormatGeneral(result.Outer.HeightMm, separator))};
    if (result.Boxes) {
        result.SheetLines.push_back(Texts::Sheet::BoxesPerPalletLine(result.Boxes->PerPallet));
        if (result.Boxes->OnLastPallet)
            result.SheetLines.push_back(
                Texts::Sheet::BoxesOnLastPalletLine(*result.Boxes->OnLastPallet));
    }
}

// The steps that may meet a size the planner refuses; they raise, the outcome says it.
Calculation CalculateOrRaise(const CalculationRequest& request, AdviceWanted advice) {
    Calculation result;
    result.Request = request;
    result.Plan = PlanLoad(request.Load);
    // A weight limit cuts the layers before any figure is made from them.
    result.Weights = WeighPlan(result.Plan, request.Weights);
    // The shown pallet is turned only after planning, since only the plan knows whether it turned.
    result.Pallet = PalletAsShown(request.Typed, result.Plan.Turned);
    DescribePlan(result);
    // With advice not wanted, AdviseOn and AddAdvice can supply it later.
    if (advice == AdviceWanted::Yes)
        AddAdvice(result, AdviseOn(result));
    return result;
}

} // namespace

CalculationOutcome Calculate(const CalculationRequest& request, AdviceWanted advice) {
    try {
        return CalculateOrRaise(request, advice);
    } catch (const std::exception& failure) {
        return CalculationFailure{ErrorReportFor(failure)};
    }
}

CalculationFailure FailureOf(const InputError& error) {
    return CalculationFailure{Texts::ErrorReport(error.Message)};
}

CalculationAdvice AdviseOn(const Calculation& c, const AdvisorBudget& budget) {
    CalculationAdvice answer;
    answer.Advice = AdviseLayer(c.Plan, c.Request.Load, budget);
    CutAdviceToWeight(answer.Advice, c.Weights);
    // The gain is taken after the best plan is cut to the same weights as the two-block one, so
    // the two compare like with like; a negative gain means the cut costs the best layer bundles.
    answer.Advice.TotalGain = answer.Advice.BestPlan.Total - c.Plan.Total;
    answer.Lines = AdviceLines(answer.Advice, c.Plan.Total, c.Request.BundlesInOrder);
    // The best layer's picture text uses the same pallet and bundle fields as the two-block text,
    // and is made only when AddText asks for it.
    if (c.Request.Typed.AddText)
        answer.BestPictureText = TextBlockLines(answer.Advice.BestPlan, TextFieldsOf(c));
    return answer;
}

Calculation WithBestLayer(const Calculation& c) {
    // Without advice, or with a best layer that does not help, the calculation is returned as it
    // is.
    if (!c.Advice || !BestLayerHelps(*c.Advice))
        return c;
    Calculation best = c;
    best.Layer = LayerKind::Best;
    best.Plan = c.Advice->BestPlan;
    // The best plan comes cut to the same weight limit; what it loses to it is its own.
    best.Weights.Loaded.reset();
    best.Weights.LayersCut = best.Plan.Layers < best.Weights.LayersBeforeCut;
    DescribePlan(best);
    return best;
}

void AddAdvice(Calculation& c, CalculationAdvice advice) {
    // The advice is moved in; this can come after Calculate, once AdviseOn has worked the advice
    // out separately.
    c.Advice = std::move(advice.Advice);
    c.AdviceLines = std::move(advice.Lines);
    c.BestPictureText = std::move(advice.BestPictureText);
}
