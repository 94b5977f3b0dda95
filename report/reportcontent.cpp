#include "report/reportcontent.h"

#include "loaddraw/drawblockpattern.h"
#include "numbers/numbertext.h"
#include "planning/pallets.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"
#include "shell/vehicledrawing.h"

#include <QDateTime>

#include <utility>

namespace {

std::vector<std::string> InputLines(const Calculation& c) {
    // The inputs as typed, before the plan turned anything.
    const CalculationInputs& in = c.Request.Typed;
    std::vector<std::string> lines;
    if (!in.BoxLength.empty() && !in.BoxWidth.empty() && !in.BoxHeight.empty())
        lines.push_back(Texts::Sheet::BoxLine(in.BoxLength, in.BoxWidth, in.BoxHeight,
                                              in.FluteProfile, in.BoxesPerBundle));
    lines.push_back(Texts::Sheet::BundleLine(in.BundleLength, in.BundleWidth, in.BundleHeight));
    lines.push_back(Texts::Sheet::PalletLine(in.PalletLength, in.PalletWidth));
    // The pallet by its name where a standard or own pallet has these sides, and its tare.
    std::vector<PalletPreset> pallets = StandardPallets();
    pallets.insert(pallets.end(), in.OwnPallets.begin(), in.OwnPallets.end());
    const LoadRequest& load = c.Request.Load;
    if (const PalletPreset* preset = PalletOfSize(pallets, load.PalletLength, load.PalletWidth))
        lines.push_back(Texts::Sheet::PalletPresetLine(preset->Name));
    lines.push_back(Texts::Sheet::TareLine(
        FormatGeneral(c.Request.Weights.TareKg, c.Request.DecimalSeparator)));
    if (c.Request.Weights.MaxGrossKg)
        lines.push_back(Texts::Sheet::MaxGrossLine(
            FormatGeneral(*c.Request.Weights.MaxGrossKg, c.Request.DecimalSeparator)));
    lines.push_back(Texts::Sheet::MaxHeightLine(in.MaxHeight, in.HeightIncludesPallet));
    lines.push_back(Texts::Sheet::MaxOverhangLine(in.LengthOverhang, in.WidthOverhang));
    if (c.Request.Box && !in.BoxesInOrder.empty())
        lines.push_back(Texts::Sheet::BoxesInOrderLine(in.BoxesInOrder));
    if (!in.BundlesInOrder.empty())
        lines.push_back(Texts::Sheet::OrderLine(in.BundlesInOrder));
    return lines;
}

} // namespace

ReportPage ReportPageFor(const Calculation& c, Alternation alternation, const std::string& time) {
    ReportPage page;
    page.Title = Texts::Sheet::ReportTitle;
    page.Time = time;
    const bool best = c.Layer == LayerKind::Best;
    std::vector<std::string> results = c.TextBlock;
    results.insert(results.end(), c.SheetLines.begin(), c.SheetLines.end());
    page.Sections = {
        {Texts::Sheet::InputsHeading, InputLines(c)},
        {best ? Texts::Sheet::BestResultHeading : Texts::Sheet::ResultHeading, results}};
    if (!c.WeightLines.empty())
        page.Sections.push_back({Texts::Weights::WeightsTitle, c.WeightLines});
    // A calculation whose advice never came (the inputs changed while it was worked out) has
    // no advice section rather than an empty one.
    if (c.Advice)
        page.Sections.push_back({Texts::Sheet::AdviceHeading, c.AdviceLines});
    if (c.Vehicles)
        page.PictureSections.push_back({Texts::Vehicles::Heading, c.Vehicles->Lines});
    // The window's picture without its text block, which the page writes as text.
    page.DrawPicture = [&c, best](Canvas& canvas, int width, int height) {
        const Colour colour = c.Request.Typed.DrawingColour;
        if (best)
            DrawBestLayerPicture(canvas, colour, *c.Advice, width, height, {});
        else
            DrawResultPicture(canvas, colour, c.Plan, c.Request.Load, width, height, {});
    };
    page.PictureRefusal = Texts::PictureTooLarge(MaxPictureBundles);
    // The sheet of the best layer plans the best layer only: its figures are that layer's.
    if (!best)
        page.Plans.push_back(TwoBlockPlanPicture(c, alternation));
    if (std::optional<PlanPicture> bestPlan = BestPlanPicture(c, alternation))
        page.Plans.push_back(std::move(*bestPlan));
    if (c.Vehicles)
        page.VehiclePlan = VehicleDrawingOf(*c.Vehicles);
    return page;
}

std::string ReportTime() {
    return QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm").toStdString();
}
