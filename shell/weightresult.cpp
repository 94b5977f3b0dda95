/*
 * Weighs a calculation's plan in steps. WeighPlan first cuts the plan's layers to the maximum
 * gross, WeighOrder then weighs the cut plan's pallets and order, and CutAdviceToWeight puts the
 * advisor's plan under the same limit. WeightFiguresOf and WeightLines turn the result into
 * heading lines and rows of text.
 */
#include "shell/weightresult.h"

#include "shell/advice.h"
#include "shell/fieldnumbers.h"
#include "shell/texts.h"

#include <cmath>

namespace {

// Pallets and orders to a tenth of a kilogram, a bundle to the gram its boxes are weighed in.
std::string Kilograms(double kg, double step, char separator) {
    // Rounds to whole steps: 512.37 kg at a step of 0.1 is 5123.7 steps, rounded to 5124, so
    // 512.4.
    return FormatGeneral(std::nearbyint(kg / step) * step, separator);
}

} // namespace

WeightResult WeighPlan(LoadPlan& plan, const WeightInputs& inputs) {
    WeightResult result;
    result.Given = inputs.BoxGrams || inputs.BundleKg;
    // Kept before any cut, since CutLayersToGross changes the plan's layers.
    result.LayersBeforeCut = plan.Layers;
    result.TareKg = inputs.TareKg;
    if (!result.Given)
        return result;
    result.MaxGrossKg = inputs.MaxGrossKg;
    result.BundleKg = BundleWeightKg(inputs);
    // There is no cut without both the bundle's weight and a limit.
    if (result.BundleKg && inputs.MaxGrossKg)
        result.LayersCut =
            CutLayersToGross(plan, *result.BundleKg, inputs.TareKg, *inputs.MaxGrossKg);
    return result;
}

void WeighOrder(WeightResult& weights, const LoadPlan& plan,
                std::optional<std::int64_t> bundlesInOrder) {
    if (weights.BundleKg)
        weights.Loaded = WeighLoad(plan.Total, *weights.BundleKg, weights.TareKg, bundlesInOrder);
}

void CutAdviceToWeight(LayerAdvice& advice, const WeightResult& weights) {
    if (!weights.BundleKg || !weights.MaxGrossKg)
        return;
    CutLayersToGross(advice.BestPlan, *weights.BundleKg, weights.TareKg, *weights.MaxGrossKg);
    // The advice's layer count follows its cut plan.
    advice.Layers = advice.BestPlan.Layers;
}

WeightFigures WeightFiguresOf(const WeightResult& weights, char separator) {
    namespace T = Texts::Weights;
    WeightFigures figures;
    if (!weights.Given)
        return figures;
    // Weights given with no bundle weight, or not yet weighed, give one line saying the bundle's
    // weight is unknown, and no rows.
    if (!weights.BundleKg || !weights.Loaded) {
        figures.Heading = {T::BundleWeightUnknown};
        return figures;
    }
    const LoadWeights& w = *weights.Loaded;
    figures.Heading = {T::BundleLine(Kilograms(w.BundleKg, 0.001, separator))};
    if (weights.LayersCut)
        figures.Heading.push_back(T::LayersCutLine(FormatGeneral(*weights.MaxGrossKg, separator)));
    auto row = [&](const char* label, double net, double gross) {
        figures.Rows.push_back(
            {label, PalletKilograms(net, separator), PalletKilograms(gross, separator)});
    };
    row(T::FullPallet, w.Full.NetKg, w.Full.GrossKg);
    // The last pallet and order rows appear only where the load weights hold them.
    if (w.Last)
        row(T::LastPallet, w.Last->NetKg, w.Last->GrossKg);
    if (w.Order)
        row(T::WholeOrder, w.Order->NetKg, w.Order->GrossKg);
    return figures;
}

std::string PalletKilograms(double kg, char separator) {
    return Kilograms(kg, 0.1, separator);
}

std::vector<std::string> WeightLines(const WeightResult& weights, char separator) {
    const WeightFigures figures = WeightFiguresOf(weights, separator);
    std::vector<std::string> lines = figures.Heading;
    for (const WeightRow& row : figures.Rows)
        lines.push_back(Texts::Weights::RowLine(row.Label, row.NetKg, row.GrossKg));
    return lines;
}
