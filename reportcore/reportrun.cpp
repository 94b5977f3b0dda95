#include "reportcore/reportrun.h"

#include "canvas/svgcanvas.h"
#include "numbers/decimalseparator.h"
#include "numbers/numbertext.h"
#include "reportcore/jsonoutput.h"
#include "reportcore/optioncheck.h"
#include "reportcore/optioninputs.h"
#include "reportcore/truckoptions.h"
#include "settings/colourtext.h"
#include "settings/settingsfile.h"
#include "shell/errorreport.h"
#include "shell/resultpicture.h"
#include "shell/session.h"
#include "shell/texts.h"

#include <optional>
#include <sstream>

namespace {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        ReportFiles& files) {
    const Options options = ParseArguments(files.Arguments(arguments));
    if (options.request)
        throw UsageError(Texts::Report::OptionError("--request", Texts::Report::RequestNotHere));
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
    if (int status = 0; files.RunCommand(options, inputs, out, err, status))
        return status;
    // The vehicle is read before anything is calculated, so a mistake in it comes first.
    const std::optional<VehicleChoice> truck = TruckChoice(options, inputs, separator);
    // A product from the catalogue fills the inputs first, so every option beside it wins.
    const std::optional<bool> productHasBox = files.ApplyProduct(options, inputs, separator);
    ApplyOptions(options, inputs);
    // The product is stored as the box group was typed, before the bundle is derived from it.
    const CalculationInputs typed = inputs;
    ApplySizeOptions(options, inputs, separator);
    if (options.box) {
        DeriveBundleFromBox(inputs, separator);
        if (!inputs.BundleLength.empty() && inputs.BundleHeight.empty()) {
            err << "stowly-cli: " << Texts::Report::NoBundleHeight << "\n";
            return 1;
        }
    } else if (options.bundle.empty() && productHasBox.value_or(false)) {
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
        ApplySizeOptions(options, saved, separator);
        files.SaveProduct(options, saved, separator);
    }
    const bool adviceWanted = options.advice || options.bestPng || options.bestSvg || options.pdf ||
                              options.bestPlanSvg || options.bestPlanPng ||
                              FloorFilesNeedAdvice(options);
    // A vehicle that takes no pallet is an error like a load the planner refuses: nothing is
    // printed or written as if there were a figure.
    LoadSession session;
    RequestOutcome outcome =
        session.Calculate(request, truck, adviceWanted ? AdviceWanted::Yes : AdviceWanted::No);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        throw UsageError(failure->Report);
    if (const auto* failure = std::get_if<VehicleFailure>(&outcome))
        throw UsageError(Texts::ErrorReport(failure->Message));
    const Calculation& result = std::get<Calculation>(outcome);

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
    const std::string text = figures.str();
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
        throw UsageError(Texts::Report::CannotWrite + std::string(Texts::Report::StandardOutput));
    files.Write(options, result, pictureSize);
    return 0;
}

} // namespace

void DrawReportPicture(Canvas& canvas, const Calculation& result, bool best, int width,
                       int height) {
    const Colour colour = result.Request.Typed.DrawingColour;
    if (best)
        DrawBestLayerPicture(canvas, colour, *result.Advice, width, height, result.BestPictureText);
    else
        DrawResultPicture(canvas, colour, result.Plan, result.Request.Load, width, height,
                          result.PictureText);
}

std::string ReportPictureSvg(const Options& options, const Calculation& result,
                             std::pair<int, int> size, bool best) {
    SvgCanvas canvas(size.first, size.second, options.svgVisibleOnly);
    DrawReportPicture(canvas, result, best, size.first, size.second);
    return canvas.Document();
}

int RunReportWith(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  ReportFiles& files) {
    try {
        return Run(arguments, out, err, files);
    } catch (const UsageError& error) {
        err << "stowly-cli: " << error.what() << "\n";
    } catch (const std::exception& failure) {
        err << "stowly-cli: " << ErrorReportFor(failure) << "\n";
    }
    return 2;
}
