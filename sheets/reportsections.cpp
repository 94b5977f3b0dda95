/*
 * Builds the floor sheet's sections from a finished calculation: the inputs as typed, then the
 * results followed by the sheet's own lines, then the weights and the advice when there are any.
 * Every line comes from texts the calculation already holds or from Texts formatting its fields.
 */
#include "sheets/reportsections.h"

#include "numbers/numbertext.h"
#include "planning/pallets.h"
#include "shell/texts.h"

namespace {

std::vector<std::string> InputLines(const Calculation& c) {
    // The inputs as typed, before the plan turned anything.
    const CalculationInputs& in = c.Request.Typed;
    std::vector<std::string> lines;
    // The box line needs all three box sides; with any of them empty, the sheet starts with the
    // bundle line.
    if (!in.BoxLength.empty() && !in.BoxWidth.empty() && !in.BoxHeight.empty())
        lines.push_back(Texts::Sheet::BoxLine(in.BoxLength, in.BoxWidth, in.BoxHeight,
                                              in.FluteProfile, in.BoxesPerBundle));
    lines.push_back(Texts::Sheet::BundleLine(in.BundleLength, in.BundleWidth, in.BundleHeight));
    lines.push_back(Texts::Sheet::PalletLine(in.PalletLength, in.PalletWidth));
    // The pallet by its name where a standard or own pallet has these sides, and its tare.
    std::vector<PalletPreset> pallets = StandardPallets();
    // The user's own pallets join the standard ones, so a saved pallet is named on the sheet as
    // well. The lookup uses the request's Load sides, not the typed text.
    pallets.insert(pallets.end(), in.OwnPallets.begin(), in.OwnPallets.end());
    const LoadRequest& load = c.Request.Load;
    if (const PalletPreset* preset = PalletOfSize(pallets, load.PalletLength, load.PalletWidth))
        lines.push_back(Texts::Sheet::PalletPresetLine(preset->Name));
    // Tare is always printed; the gross limit is printed only when one was set, and both use the
    // user's decimal separator.
    lines.push_back(Texts::Sheet::TareLine(
        FormatGeneral(c.Request.Weights.TareKg, c.Request.DecimalSeparator)));
    if (c.Request.Weights.MaxGrossKg)
        lines.push_back(Texts::Sheet::MaxGrossLine(
            FormatGeneral(*c.Request.Weights.MaxGrossKg, c.Request.DecimalSeparator)));
    lines.push_back(Texts::Sheet::MaxHeightLine(in.MaxHeight, in.HeightIncludesPallet));
    lines.push_back(Texts::Sheet::MaxOverhangLine(in.LengthOverhang, in.WidthOverhang));
    // Boxes in the order are listed only when the request has a box, so text left in that field
    // with no box given stays off the sheet.
    if (c.Request.Box && !in.BoxesInOrder.empty())
        lines.push_back(Texts::Sheet::BoxesInOrderLine(in.BoxesInOrder));
    if (!in.BundlesInOrder.empty())
        lines.push_back(Texts::Sheet::OrderLine(in.BundlesInOrder));
    return lines;
}

} // namespace

std::vector<ReportSection> ReportSectionsFor(const Calculation& c) {
    const bool best = c.Layer == LayerKind::Best;
    // The results are the agreeing-wording text block, followed by the outer size and box lines
    // that DescribePlan wrote into SheetLines.
    std::vector<std::string> results = c.SheetTextBlock;
    results.insert(results.end(), c.SheetLines.begin(), c.SheetLines.end());
    // A calculation switched to the best layer by WithBestLayer shows its results under the
    // best-result heading.
    std::vector<ReportSection> sections = {
        {Texts::Sheet::InputsHeading, InputLines(c)},
        {best ? Texts::Sheet::BestResultHeading : Texts::Sheet::ResultHeading, results}};
    if (!c.WeightLines.empty())
        sections.push_back({Texts::Weights::WeightsTitle, c.WeightLines});
    if (c.Advice)
        sections.push_back({Texts::Sheet::AdviceHeading, c.AdviceLines});
    return sections;
}
