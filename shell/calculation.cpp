#include "shell/calculation.h"

#include "planning/bundlecalc.h"
#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/resulttexts.h"
#include "shell/sizeguard.h"
#include "shell/texts.h"

#include <clocale>
#include <utility>

void DeriveBundleFromBox(CalculationInputs& inputs, char decimalSeparator) {
    if (inputs.BoxLength.empty() || inputs.BoxWidth.empty() || inputs.BoxHeight.empty())
        return;
    const auto [length, width, height] =
        ToWholeSizes(inputs.BoxLength, inputs.BoxWidth, inputs.BoxHeight);
    if (!SizeGiven(length, width, height))
        return;
    const double flute = FluteThickness(inputs.FluteProfile, decimalSeparator);
    inputs.BundleLength = std::to_string(BundleLengthFromBox(length, width, flute));
    inputs.BundleWidth = std::to_string(BundleWidthFromBox(width, height, flute));
    if (inputs.BoxesPerBundle.empty())
        return;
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
    fields.PalletLength = c.Pallet.Length;
    fields.PalletWidth = c.Pallet.Width;
    fields.BundleLength = c.Request.Typed.BundleLength;
    fields.BundleWidth = c.Request.Typed.BundleWidth;
    fields.BundleHeight = c.Request.Load.BundleHeight;
    fields.BundlesInOrder = c.Request.BundlesInOrder;
    fields.DecimalSeparator = c.Request.DecimalSeparator;
    return fields;
}

ShownPallet PalletAsShown(const CalculationInputs& typed, bool turned) {
    ShownPallet pallet{typed.PalletLength, typed.PalletWidth, typed.LengthOverhang,
                       typed.WidthOverhang};
    if (turned) {
        std::swap(pallet.Length, pallet.Width);
        std::swap(pallet.LengthOverhang, pallet.WidthOverhang);
    }
    return pallet;
}

// The steps that may meet a size the planner refuses; they raise, the outcome says it.
Calculation CalculateOrRaise(const CalculationRequest& request, AdviceWanted advice) {
    Calculation result;
    result.Request = request;
    result.Plan = PlanLoad(request.Load);
    // A weight limit cuts the layers before any figure is made from them.
    result.Weights = WeighPlan(result.Plan, request.Weights);
    const LoadPlan& plan = result.Plan;
    result.Pallet = PalletAsShown(request.Typed, plan.Turned);
    result.Lines.Total = TotalLine(plan);
    result.Lines.Layers = LayersLine(plan);
    result.Lines.Overhangs = OverhangsLine(plan);
    if (request.BundlesInOrder)
        result.Lines.Pallets = PalletsLine(plan, *request.BundlesInOrder);
    WeighOrder(result.Weights, plan, request.BundlesInOrder);
    result.WeightLines = WeightLines(result.Weights, request.DecimalSeparator);

    result.TextBlock = TextBlockLines(plan, TextFieldsOf(result));
    if (request.Typed.AddText)
        result.PictureText = result.TextBlock;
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
    answer.Advice.TotalGain = answer.Advice.BestPlan.Total - c.Plan.Total;
    answer.Lines = AdviceLines(answer.Advice, c.Plan.Total, c.Request.BundlesInOrder);
    if (c.Request.Typed.AddText)
        answer.BestPictureText = TextBlockLines(answer.Advice.BestPlan, TextFieldsOf(c));
    return answer;
}

void AddAdvice(Calculation& c, CalculationAdvice advice) {
    c.Advice = std::move(advice.Advice);
    c.AdviceLines = std::move(advice.Lines);
    c.BestPictureText = std::move(advice.BestPictureText);
}

char LocaleDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr &&
        conventions->decimal_point[0] != '\0' && conventions->decimal_point[1] == '\0')
        return conventions->decimal_point[0];
    return '.';
}
