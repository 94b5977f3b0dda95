/*
 * Turns a calculation and the report options into the bytes of each file the options ask for.
 * AskedFiles lists, in a fixed order, each file kind whose option holds a path, and
 * ReportFileContent switches on one kind and hands the calculation to the maker of its family:
 * plan pictures, the vehicle plan, the report PDF, the stacking pattern, the labels or the load
 * pictures. Each SVG and PNG pair goes through one maker that takes a png flag, so both encodings
 * draw the same picture.
 */
#include "outputs/reportfiles.h"

#include "canvas/imagecanvas.h"
#include "canvas/plansvg.h"
#include "report/planpicture.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "report/vehiclepicture.h"
#include "reportcore/reportrun.h"
#include "sheets/labels.h"
#include "sheets/layerplans.h"
#include "sheets/pattern.h"
#include "sheets/patterntext.h"
#include "sheets/vehicledrawing.h"

namespace {

Alternation AlternationOf(const Options& options) {
    return options.alternate ? Alternation::On : Alternation::Off;
}

// A plan picture's pixels: the size asked for, or room for a plan at about a pixel a millimetre.
std::pair<int, int> PlanImageSize(const Options& options) {
    // With no size option both sides are 1200 px, whatever the plan's proportions; PictureSize is
    // asked only when a size was given.
    return options.size ? PictureSize(options) : std::pair<int, int>{1200, 1200};
}

std::string PlanFile(const PlanPicture& plan, bool png, const Options& options) {
    // SVG is built straight from the plan, so the pixel size matters only for PNG.
    if (!png)
        return PlanSvgDocument(plan);
    const auto [width, height] = PlanImageSize(options);
    return PngFileContent(PlanImage(plan, width, height));
}

std::optional<std::string> VehiclePlanFile(const Calculation& result, bool png,
                                           const Options& options) {
    // Without vehicles the result is none rather than empty bytes.
    if (!result.Vehicles)
        return std::nullopt;
    const VehicleFloorDrawing drawing = VehicleDrawingOf(*result.Vehicles);
    if (!png)
        return VehicleSvgDocument(drawing);
    const auto [width, height] = PlanImageSize(options);
    return PngFileContent(VehicleImage(drawing, width, height));
}

std::optional<std::string> LoadPicture(const Calculation& result, bool best, bool png,
                                       const Options& options, std::pair<int, int> size) {
    // The best-layer picture needs advice; the ordinary load picture is made without it.
    if (best && !result.Advice)
        return std::nullopt;
    if (!png)
        return ReportPictureSvg(options, result, size, best);
    // Unlike the plan pictures, the load picture takes the caller's pictureSize, and the canvas is
    // exactly that size before encoding.
    ImageCanvas canvas(size.first, size.second);
    DrawReportPicture(canvas, result, best, size.first, size.second);
    return PngFileContent(canvas.Image());
}

std::string PatternFile(const Calculation& result, bool json, const Options& options) {
    // A given name must parse: value() on an empty optional throws std::bad_optional_access.
    // Without the option the two-block layer measured from the corner is used.
    const PatternLayer layer = options.patternLayer
                                   ? PatternLayerFromName(*options.patternLayer).value()
                                   : PatternLayer::TwoBlock;
    const PatternOrigin origin = options.patternOrigin
                                     ? PatternOriginFromName(*options.patternOrigin).value()
                                     : PatternOrigin::Corner;
    const PalletPattern pattern = PatternOf(result, layer, AlternationOf(options));
    return json ? PatternJson(pattern, origin) : PatternCsv(pattern, origin);
}

std::string LabelsFile(const Calculation& result, const Options& options,
                       const TakeSerials& serials) {
    // Each missing order field becomes an empty string; the date comes from LabelDate at the time
    // of the call.
    LabelOrder order;
    order.Order = options.order.value_or("");
    order.Customer = options.customer.value_or("");
    order.ProductCode = options.productCode.value_or("");
    order.ProductName = options.productName.value_or("");
    order.Date = LabelDate();
    order.Gs1Prefix = options.gs1Prefix.value_or("");
    const LabelSize size =
        options.labelSize ? LabelSizeFromName(*options.labelSize).value() : LabelSize::A6;
    // A PDF that cannot be encoded gives empty bytes, not none.
    return LabelsPdfContent(LabelSheets(PalletLabels(result, order), order.Gs1Prefix, serials),
                            size)
        .value_or("");
}

} // namespace

std::vector<AskedFile> AskedFiles(const Options& options) {
    // Each row points at its option rather than copying it; the rows' order is the order of the
    // returned list.
    const std::pair<ReportFile, const std::optional<std::string>*> files[] = {
        {ReportFile::PlanSvg, &options.planSvg},
        {ReportFile::PlanPng, &options.planPng},
        {ReportFile::BestPlanSvg, &options.bestPlanSvg},
        {ReportFile::BestPlanPng, &options.bestPlanPng},
        {ReportFile::TruckPlanSvg, &options.truckPlanSvg},
        {ReportFile::TruckPlanPng, &options.truckPlanPng},
        {ReportFile::Pdf, &options.pdf},
        {ReportFile::PatternCsv, &options.patternCsv},
        {ReportFile::PatternJson, &options.patternJson},
        {ReportFile::Labels, &options.labels},
        {ReportFile::Png, &options.png},
        {ReportFile::Svg, &options.svg},
        {ReportFile::BestPng, &options.bestPng},
        {ReportFile::BestSvg, &options.bestSvg},
    };
    std::vector<AskedFile> asked;
    // The test is presence, so an option holding an empty string still asks for its file.
    for (const auto& [kind, path] : files)
        if (*path)
            asked.push_back({kind, **path});
    return asked;
}

std::optional<std::string> ReportFileContent(ReportFile file, const Options& options,
                                             const Calculation& result,
                                             std::pair<int, int> pictureSize,
                                             const TakeSerials& serials) {
    // Used by the plan and PDF cases; PatternFile reads the same setting itself.
    const Alternation alternation = AlternationOf(options);
    switch (file) {
    case ReportFile::PlanSvg:
    case ReportFile::PlanPng:
        return PlanFile(TwoBlockPlanPicture(result, alternation), file == ReportFile::PlanPng,
                        options);
    case ReportFile::BestPlanSvg:
    case ReportFile::BestPlanPng: {
        // Where nothing beats the two blocks, they are the best layer.
        const std::optional<PlanPicture> best = BestPlanPicture(result, alternation);
        // This kind always yields a file, unlike the best load picture, which yields none without
        // advice.
        return PlanFile(best ? *best : TwoBlockPlanPicture(result, alternation),
                        file == ReportFile::BestPlanPng, options);
    }
    case ReportFile::TruckPlanSvg:
    case ReportFile::TruckPlanPng:
        return VehiclePlanFile(result, file == ReportFile::TruckPlanPng, options);
    case ReportFile::Pdf:
        // ReportTime stamps the page when this case runs; a failed encoding gives empty bytes.
        return ReportPdfContent(ReportPageFor(result, alternation, ReportTime())).value_or("");
    case ReportFile::PatternCsv:
    case ReportFile::PatternJson:
        return PatternFile(result, file == ReportFile::PatternJson, options);
    case ReportFile::Labels:
        return LabelsFile(result, options, serials);
    case ReportFile::Png:
    case ReportFile::Svg:
        return LoadPicture(result, false, file == ReportFile::Png, options, pictureSize);
    case ReportFile::BestPng:
    case ReportFile::BestSvg:
        return LoadPicture(result, true, file == ReportFile::BestPng, options, pictureSize);
    }
    // Reached only for a value outside the enumerators, since every named kind has a case above.
    return std::nullopt;
}
