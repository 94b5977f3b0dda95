#include "cli/report.h"

#include "canvas/imagecanvas.h"
#include "canvas/svgcanvas.h"
#include "catalogue/catalogue.h"
#include "cli/catalogueoptions.h"
#include "cli/flooroutputs.h"
#include "cli/jsonoutput.h"
#include "cli/optioncheck.h"
#include "cli/optioninputs.h"
#include "cli/options.h"
#include "cli/orderoptions.h"
#include "cli/truckoptions.h"
#include "files/replacefile.h"
#include "numbers/numbertext.h"
#include "numbers/sizetext.h"
#include "orders/table.h"
#include "report/planpicture.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "report/vehiclepicture.h"
#include "settings/colourtext.h"
#include "settings/settingsfile.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/layerplans.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"
#include "shell/vehicledrawing.h"
#include "shell/vehicleplan.h"

#include <QImage>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

// The three sizes of a size argument as the fields would hold them, as the window's command
// line and paste put them there.
void FillSizes(const std::vector<std::string>& arguments, char separator, std::string& length,
               std::string& width, std::string& height) {
    const std::array<double, 3> sizes = SizesFromArguments(arguments, separator);
    length = FormatGeneral(sizes[0], separator);
    width = FormatGeneral(sizes[1], separator);
    height = FormatGeneral(sizes[2], separator);
}

// The whole output file or nothing under its name: a full disk, a failed close or a device that
// refuses the bytes (/dev/full) is an error naming the file.
void WriteOutput(const std::string& path, const std::string& content) {
    if (!WriteFileContent(path, content))
        throw UsageError(Texts::Report::CannotWrite + path + ": " + std::strerror(errno));
}

// A picture as a PNG file, under the same rule.
void WritePng(const std::string& path, const QImage& image) {
    const std::string bytes = PngFileContent(image);
    if (bytes.empty())
        throw UsageError(Texts::Report::CannotWrite + path);
    WriteOutput(path, bytes);
}

// Writes a picture drawn by `draw` into each file asked for.
template <typename Draw>
void WritePicture(const std::optional<std::string>& png, const std::optional<std::string>& svg,
                  std::pair<int, int> size, bool svgVisibleOnly, Draw draw) {
    const auto [width, height] = size;
    if (png) {
        ImageCanvas canvas(width, height);
        draw(canvas, width, height);
        WritePng(*png, canvas.Image());
    }
    if (svg) {
        SvgCanvas canvas(width, height, svgVisibleOnly);
        draw(canvas, width, height);
        WriteOutput(*svg, canvas.Document());
    }
}

// The plans of the layer and the report page, each file asked for.
void WriteSheets(const Options& options, const Calculation& result) {
    const Alternation alternation = options.alternate ? Alternation::On : Alternation::Off;
    // A plan picture's pixels: the size asked for, or room for a plan at about a pixel a
    // millimetre.
    const auto [width, height] =
        options.size ? PictureSize(options) : std::pair<int, int>{1200, 1200};
    // The sizes by copy: clang 14 cannot capture a structured binding.
    const auto writePlan = [&, width = width, height = height](
                               const std::optional<std::string>& svg,
                               const std::optional<std::string>& png, const PlanPicture& plan) {
        if (svg)
            WriteOutput(*svg, PlanSvgDocument(plan));
        if (png)
            WritePng(*png, PlanImage(plan, width, height));
    };
    if (options.planSvg || options.planPng || options.bestPlanSvg || options.bestPlanPng) {
        const PlanPicture twoBlocks = TwoBlockPlanPicture(result, alternation);
        writePlan(options.planSvg, options.planPng, twoBlocks);
        // Where nothing beats the two blocks, they are the best layer.
        const std::optional<PlanPicture> best = BestPlanPicture(result, alternation);
        writePlan(options.bestPlanSvg, options.bestPlanPng, best ? *best : twoBlocks);
    }
    if (result.Vehicles && (options.truckPlanSvg || options.truckPlanPng)) {
        const VehicleFloorDrawing drawing = VehicleDrawingOf(*result.Vehicles);
        if (options.truckPlanSvg)
            WriteOutput(*options.truckPlanSvg, VehicleSvgDocument(drawing));
        if (options.truckPlanPng)
            WritePng(*options.truckPlanPng, VehicleImage(drawing, width, height));
    }
    if (options.pdf &&
        !WriteReportPdf(*options.pdf, ReportPageFor(result, alternation, ReportTime())))
        throw UsageError(Texts::Report::CannotWrite + *options.pdf);
}

void WritePictures(const Options& options, const Calculation& result, std::pair<int, int> size) {
    const Colour colour = result.Request.Typed.DrawingColour;
    WritePicture(options.png, options.svg, size, options.svgVisibleOnly,
                 [&](Canvas& canvas, int width, int height) {
                     DrawResultPicture(canvas, colour, result.Plan, result.Request.Load, width,
                                       height, result.PictureText);
                 });
    if (!result.Advice)
        return;
    WritePicture(options.bestPng, options.bestSvg, size, options.svgVisibleOnly,
                 [&](Canvas& canvas, int width, int height) {
                     DrawBestLayerPicture(canvas, colour, *result.Advice, width, height,
                                          result.BestPictureText);
                 });
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Options options = ParseArguments(arguments);
    if (options.help) {
        const CalculationInputs defaults;
        out << Texts::Report::Usage({defaults.PalletLength, defaults.PalletWidth,
                                     defaults.MaxHeight, defaults.FluteProfile,
                                     ColourToText(defaults.DrawingColour), ResultPictureWidth,
                                     ResultPictureHeight, SceneTopBand});
        return 0;
    }
    if (options.version) {
        out << Texts::VersionLine("stowly-cli");
        return 0;
    }
    const char separator = LocaleDecimalSeparator();
    CheckOptions(options, separator);
    CheckTruckOptions(options);
    const std::pair<int, int> pictureSize = PictureSize(options);

    CalculationInputs inputs;
    // A file that is there but cannot be read raises its own error, naming it.
    if (options.settings && !LoadSettingsFile(*options.settings, inputs))
        throw UsageError(Texts::Report::OptionError("--settings", *options.settings,
                                                    Texts::Report::NoSettingsFile));
    if (options.listPallets) {
        PrintPalletTable(inputs, out);
        return 0;
    }
    if (options.listTrucks) {
        PrintTruckTable(inputs, out);
        return 0;
    }
    if (int status = 0; RunCatalogueCommand(options, out, err, status))
        return status;
    if (options.orders)
        return RunOrders(options, inputs, out);
    // The vehicle is read before anything is calculated, so a mistake in it comes first.
    const std::optional<VehicleChoice> truck = TruckChoice(options, inputs, separator);
    // A product from the catalogue fills the inputs first, so every option beside it wins.
    const std::optional<Product> product = ProductOption(options);
    if (product)
        ApplyProductOption(options, *product, inputs, separator);
    ApplyOptions(options, inputs);
    // The product is stored as the box group was typed, before the bundle is derived from it.
    const CalculationInputs typed = inputs;
    if (options.box) {
        FillSizes({*options.box}, separator, inputs.BoxLength, inputs.BoxWidth, inputs.BoxHeight);
        DeriveBundleFromBox(inputs, separator);
        if (!inputs.BundleLength.empty() && inputs.BundleHeight.empty()) {
            err << "stowly-cli: " << Texts::Report::NoBundleHeight << "\n";
            return 1;
        }
    } else if (!options.bundle.empty()) {
        FillSizes(options.bundle, separator, inputs.BundleLength, inputs.BundleWidth,
                  inputs.BundleHeight);
    } else if (product && product->HasBox()) {
        DeriveBundleFromBox(inputs, separator);
        if (inputs.BundleHeight.empty()) {
            err << "stowly-cli: " << Texts::Report::NoBundleHeight << "\n";
            return 1;
        }
    }
    const auto read = ReadOptionsRequest(options, inputs, separator);
    if (std::holds_alternative<NoBundleSize>(read)) {
        err << "stowly-cli: " << Texts::Report::NoBundleSize << "\n";
        return 1;
    }
    const CalculationRequest& request = std::get<CalculationRequest>(read);
    CheckLabelsHaveOrder(options, request);
    // Stored only once every input reads: the catalogue never holds a product that cannot be
    // calculated.
    if (options.saveProduct) {
        CalculationInputs saved = typed;
        if (options.box)
            FillSizes({*options.box}, separator, saved.BoxLength, saved.BoxWidth, saved.BoxHeight);
        else if (!options.bundle.empty())
            FillSizes(options.bundle, separator, saved.BundleLength, saved.BundleWidth,
                      saved.BundleHeight);
        SaveProductOption(options, saved, product, separator);
    }
    const bool adviceWanted = options.advice || options.bestPng || options.bestSvg || options.pdf ||
                              options.bestPlanSvg || options.bestPlanPng ||
                              FloorFilesNeedAdvice(options);
    CalculationOutcome outcome =
        Calculate(request, adviceWanted ? AdviceWanted::Yes : AdviceWanted::No);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        throw UsageError(failure->Report);
    Calculation& result = std::get<Calculation>(outcome);
    // A vehicle that takes no pallet is an error like a load the planner refuses: nothing is
    // printed or written as if there were a figure.
    if (truck) {
        VehicleOutcome vehicles = PlanVehicles(result, *truck);
        if (const auto* failure = std::get_if<VehicleFailure>(&vehicles))
            throw UsageError(Texts::ErrorReport(failure->Message));
        AddVehiclePlan(result, std::get<VehiclePlan>(std::move(vehicles)));
    }

    // The figures first: a load too large to draw still gets them, then the refusal. They are
    // written in one piece and checked, so a full disk behind standard output is an error.
    std::ostringstream figures;
    if (options.json) {
        PrintJson(result, options.advice, figures);
    } else {
        for (const std::string& line : result.TextBlock)
            figures << line << "\n";
        for (const std::string& line : result.WeightLines)
            figures << line << "\n";
        if (result.Vehicles)
            for (const std::string& line : result.Vehicles->Lines)
                figures << line << "\n";
        if (options.advice)
            for (const std::string& line : result.AdviceLines)
                figures << line << "\n";
    }
    if (!out.write(figures.view().data(), static_cast<std::streamsize>(figures.view().size())) ||
        !out.flush())
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
    // The sheets before the load pictures: a load too large to draw still gets its plan and
    // its report page.
    WriteSheets(options, result);
    WriteFloorFiles(options, result);
    if (options.png || options.svg || options.bestPng || options.bestSvg)
        WritePictures(options, result, pictureSize);
    return 0;
}

} // namespace

int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        return Run(arguments, out, err);
    } catch (const UsageError& error) {
        err << "stowly-cli: " << error.what() << "\n";
    } catch (const CatalogueError& error) {
        err << "stowly-cli: " << error.what() << "\n";
    } catch (const TableError& error) {
        err << "stowly-cli: " << error.what() << "\n";
    } catch (const std::exception& failure) {
        err << "stowly-cli: " << ErrorReportFor(failure) << "\n";
    }
    return 2;
}
