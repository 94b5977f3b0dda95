// The browser edition's door into the core: the page and its worker call these through the
// WebAssembly module. Every figure, line, picture and message comes from the same shell, report
// and drawing code as the window and stowly-cli; the page only places the answers.
//
// Strings cross as UTF-8. Lists of fields arrive as "key\x1Fvalue\x1E" records, the command
// line's arguments as "argument\x1F" records: neither separator can be typed into a field. The
// answers are JSON, written with the report's own JSON string writer.

#include "canvas/commandcanvas.h"
#include "canvas/picturefont.h"
#include "canvas/plansvg.h"
#include "canvas/svgcanvas.h"
#include "numbers/numbertext.h"
#include "numbers/sizetext.h"
#include "numbers/utf8.h"
#include "planning/pallets.h"
#include "reportcore/jsonoutput.h"
#include "reportcore/optioncheck.h"
#include "reportcore/reportrun.h"
#include "reportcore/requestdocument.h"
#include "settings/colourtext.h"
#include "settings/settingsfile.h"
#include "sheets/layerplans.h"
#include "sheets/reportsections.h"
#include "sheets/vehicledrawing.h"
#include "shell/advice.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/ownpallet.h"
#include "shell/request.h"
#include "shell/resultpicture.h"
#include "shell/session.h"
#include "shell/texts.h"
#include "shell/texts/history.h"
#include "shell/vehiclechoice.h"
#include "shell/weightresult.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The page reads numbers as the window does on a Russian desktop: a comma before the fraction,
// a point taken as well.
constexpr char PageSeparator = ',';

// The last answer and its picture; the page copies them out before the next call. The picture
// goes beside the JSON rather than in it: escaping megabytes of SVG into a JSON string and
// parsing it back would cost more than drawing it.
std::string answer;
std::string picture;
// The same picture as its drawing operations, which the worker paints itself when the picture
// has too many elements for the page to take in as SVG.
CommandCanvas pictureCommands;
std::string reportOut, reportErr;
std::map<std::string, std::string> reportFiles;

// The load the screen shows: its session, kept from "Расчет" to the advice and every download,
// so that each of them tells the request the screen was calculated from.
LoadSession shownSession;
bool adviceTaken = false;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// The parts each ended by `separator`; text after the last one is not a part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

using Fields = std::map<std::string, std::string>;

Fields ReadFields(const char* records) {
    Fields fields;
    for (const std::string& record : Split(records, '\x1E')) {
        const std::size_t at = record.find('\x1F');
        if (at != std::string::npos)
            fields[record.substr(0, at)] = record.substr(at + 1);
    }
    return fields;
}

// The page's fields by their element ids, as the window's inputs.
struct FieldBinding {
    const char* id;
    std::string CalculationInputs::*text;
};
constexpr FieldBinding TextFields[] = {
    {"bundle-length", &CalculationInputs::BundleLength},
    {"bundle-width", &CalculationInputs::BundleWidth},
    {"bundle-height", &CalculationInputs::BundleHeight},
    {"bundle-count", &CalculationInputs::BundlesInOrder},
    {"pallet-length", &CalculationInputs::PalletLength},
    {"pallet-width", &CalculationInputs::PalletWidth},
    {"max-height", &CalculationInputs::MaxHeight},
    {"overhang-length", &CalculationInputs::LengthOverhang},
    {"overhang-width", &CalculationInputs::WidthOverhang},
    {"box-length", &CalculationInputs::BoxLength},
    {"box-width", &CalculationInputs::BoxWidth},
    {"box-height", &CalculationInputs::BoxHeight},
    {"box-count", &CalculationInputs::BoxesInOrder},
    {"boxes-per-bundle", &CalculationInputs::BoxesPerBundle},
    {"flute-profile", &CalculationInputs::FluteProfile},
};
struct WeightBinding {
    const char* id;
    std::string WeightFields::*text;
};
constexpr WeightBinding WeightFieldsOfPage[] = {
    {"box-weight", &WeightFields::BoxGrams},
    {"bundle-weight", &WeightFields::BundleKg},
    {"pallet-weight", &WeightFields::TareKg},
    {"max-gross", &WeightFields::MaxGrossKg},
};

// Own pallets travel as "name\x1Dlength\x1Dwidth\x1Dtare" records separated by \x1C.
std::vector<PalletPreset> ReadOwnPallets(const std::string& text) {
    std::vector<PalletPreset> pallets;
    for (const std::string& record : Split(text + '\x1C', '\x1C')) {
        const std::vector<std::string> parts = Split(record + '\x1D', '\x1D');
        if (parts.size() < 4)
            continue;
        PalletPreset pallet;
        pallet.Name = parts[0];
        pallet.Length = ReadReal(parts[1], '.').value_or(0);
        pallet.Width = ReadReal(parts[2], '.').value_or(0);
        pallet.TareKg = ReadReal(parts[3], '.').value_or(0);
        pallets.push_back(pallet);
    }
    return pallets;
}

CalculationInputs InputsOf(const Fields& fields) {
    CalculationInputs inputs;
    const auto get = [&](const char* id) -> const std::string* {
        const auto found = fields.find(id);
        return found == fields.end() ? nullptr : &found->second;
    };
    for (const FieldBinding& binding : TextFields)
        if (const std::string* value = get(binding.id))
            inputs.*binding.text = *value;
    for (const WeightBinding& binding : WeightFieldsOfPage)
        if (const std::string* value = get(binding.id))
            inputs.Weights.*binding.text = *value;
    if (const std::string* value = get("height-includes-pallet"))
        inputs.HeightIncludesPallet = *value == "1";
    if (const std::string* value = get("add-text"))
        inputs.AddText = *value == "1";
    // The page's colour picker gives "#rrggbb", read as --color reads it.
    if (const std::string* value = get("colour"))
        inputs.DrawingColour = ColourFromOption(*value);
    if (const std::string* value = get("own-pallets"))
        inputs.OwnPallets = ReadOwnPallets(*value);
    // "Машина" holds a vehicle's key, or the text a request document named it by.
    if (const std::string* value = get("vehicle"))
        inputs.Shipping.Vehicle = *value;
    if (const std::string* value = get("two-tiers"))
        inputs.Shipping.Tiers = *value == "1" ? 2 : 1;
    if (const std::string* value = get("side-loading"))
        inputs.Shipping.SideLoading = *value == "1";
    return inputs;
}

// The element id of each input a calculation reads from text, for the page to point at.
const char* FieldId(InputField field) {
    switch (field) {
    case InputField::BundleLength:
        return "bundle-length";
    case InputField::BundleWidth:
        return "bundle-width";
    case InputField::BundleHeight:
        return "bundle-height";
    case InputField::LengthOverhang:
        return "overhang-length";
    case InputField::WidthOverhang:
        return "overhang-width";
    case InputField::PalletLength:
        return "pallet-length";
    case InputField::PalletWidth:
        return "pallet-width";
    case InputField::MaxHeight:
        return "max-height";
    case InputField::BundlesInOrder:
        return "bundle-count";
    case InputField::BoxLength:
        return "box-length";
    case InputField::BoxWidth:
        return "box-width";
    case InputField::BoxHeight:
        return "box-height";
    case InputField::BoxesPerBundle:
        return "boxes-per-bundle";
    case InputField::BoxesInOrder:
        return "box-count";
    case InputField::BoxGrams:
        return "box-weight";
    case InputField::BundleKg:
        return "bundle-weight";
    case InputField::TareKg:
        return "pallet-weight";
    case InputField::MaxGrossKg:
        return "max-gross";
    }
    return "";
}

// The window's number fields take digits only, so a sign never reaches its reader; the page's
// fields take any text, and a negative size, overhang, height or count is refused here as the
// command line refuses it. The fields are taken in the reader's order, up to `unread`, the first
// whose text does not read at all, which is reported instead when it comes first; the weights
// refuse their own negatives, after the boxes per bundle and before the order count.
std::optional<InputError> NegativeInput(const CalculationInputs& inputs,
                                        std::optional<InputField> unread) {
    const std::pair<InputField, const std::string*> read[] = {
        {InputField::BundleLength, &inputs.BundleLength},
        {InputField::BundleWidth, &inputs.BundleWidth},
        {InputField::BundleHeight, &inputs.BundleHeight},
        {InputField::LengthOverhang, &inputs.LengthOverhang},
        {InputField::WidthOverhang, &inputs.WidthOverhang},
        {InputField::PalletLength, &inputs.PalletLength},
        {InputField::PalletWidth, &inputs.PalletWidth},
        {InputField::MaxHeight, &inputs.MaxHeight},
        {InputField::BoxesPerBundle, &inputs.BoxesPerBundle},
        {InputField::BundlesInOrder, &inputs.BundlesInOrder},
    };
    const bool weightUnread =
        unread && (*unread == InputField::BoxGrams || *unread == InputField::BundleKg ||
                   *unread == InputField::TareKg || *unread == InputField::MaxGrossKg);
    for (const auto& [field, text] : read) {
        if (field == unread || (weightUnread && field == InputField::BundlesInOrder))
            break;
        const std::optional<double> value = ReadRealEitherMark(*text, PageSeparator);
        if (value && *value < 0)
            return InputError{field, *text, Texts::Web::NotNegative(*text)};
    }
    return std::nullopt;
}

std::string FieldsJson(const CalculationInputs& inputs) {
    std::string json = "{";
    const auto add = [&](const char* id, const std::string& value) {
        if (json.size() > 1)
            json += ",";
        json += JsonString(id) + ":" + JsonString(value);
    };
    for (const FieldBinding& binding : TextFields)
        add(binding.id, inputs.*binding.text);
    for (const WeightBinding& binding : WeightFieldsOfPage)
        add(binding.id, inputs.Weights.*binding.text);
    add("height-includes-pallet", inputs.HeightIncludesPallet ? "1" : "0");
    add("add-text", inputs.AddText ? "1" : "0");
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", RedOf(inputs.DrawingColour),
                  GreenOf(inputs.DrawingColour), BlueOf(inputs.DrawingColour));
    add("colour", rgb);
    std::string own;
    for (const PalletPreset& pallet : inputs.OwnPallets)
        own += pallet.Name + '\x1D' + FormatGeneral(pallet.Length, '.') + '\x1D' +
               FormatGeneral(pallet.Width, '.') + '\x1D' + FormatGeneral(pallet.TareKg, '.') +
               '\x1C';
    if (!own.empty())
        own.pop_back();
    add("own-pallets", own);
    add("vehicle", inputs.Shipping.Vehicle);
    add("two-tiers", inputs.Shipping.Tiers > 1 ? "1" : "0");
    add("side-loading", inputs.Shipping.SideLoading ? "1" : "0");
    return json + "}";
}

std::string Strings(const std::vector<std::string>& lines) {
    std::string json = "[";
    for (const std::string& line : lines)
        json += (json.size() > 1 ? "," : "") + JsonString(line);
    return json + "]";
}

// The sheet's sections, and the vehicles' lines under their heading as the PDF sheet prints
// them beside the picture.
std::string SectionsJson(const Calculation& result) {
    std::vector<ReportSection> sections = ReportSectionsFor(result);
    if (result.Vehicles)
        sections.push_back({Texts::Vehicles::Heading, result.Vehicles->Lines});
    std::string json = "[";
    for (const ReportSection& section : sections)
        json += std::string(json.size() > 1 ? "," : "") +
                "{\"heading\":" + JsonString(section.Heading) +
                ",\"lines\":" + Strings(section.Lines) + "}";
    return json + "]";
}

// The vehicles of a layer as the session planned them: their lines and the plan's SVG, or why
// the vehicle takes no pallet; null without a vehicle chosen.
std::string VehiclesJson(const VehicleOutcome* vehicles) {
    if (vehicles == nullptr)
        return "null";
    if (const auto* failure = std::get_if<VehicleFailure>(vehicles))
        return "{\"refusal\":" + JsonString(failure->Message) + "}";
    const VehiclePlan& plan = std::get<VehiclePlan>(*vehicles);
    return "{\"lines\":" + Strings(plan.Lines) +
           ",\"plan\":" + JsonString(VehicleSvgDocument(VehicleDrawingOf(plan))) + "}";
}

std::string ResultLinesJson(const Calculation& result) {
    std::vector<std::string> lines{result.Lines.Total, result.Lines.Layers, result.Lines.Overhangs};
    if (result.Lines.Pallets)
        lines.push_back(*result.Lines.Pallets);
    return Strings(lines);
}

// The picture is drawn once, as operations; the SVG is those operations written out, so the
// page's bitmap and its SVG downloads are the same picture.
std::string LoadPictureSvg(const Calculation& result, bool best) {
    pictureCommands = CommandCanvas(false);
    const Colour colour = result.Request.Typed.DrawingColour;
    if (best)
        DrawBestLayerPicture(pictureCommands, colour, *result.Advice, ResultPictureWidth,
                             ResultPictureHeight, result.BestPictureText);
    else
        DrawResultPicture(pictureCommands, colour, result.Plan, result.Request.Load,
                          ResultPictureWidth, ResultPictureHeight, result.PictureText);
    SvgCanvas canvas(ResultPictureWidth, ResultPictureHeight, true);
    pictureCommands.ReplayOn(canvas);
    return canvas.Document();
}

// The plans of the two-block layer and, when there is one, the best layer, each alone and with
// its mirrored layer.
std::string PlansJson(const Calculation& result) {
    const auto plan = [&](Alternation alternation, bool best) -> std::string {
        try {
            if (best) {
                const std::optional<PlanPicture> picture = BestPlanPicture(result, alternation);
                return picture ? JsonString(PlanSvgDocument(*picture)) : "null";
            }
            return JsonString(PlanSvgDocument(TwoBlockPlanPicture(result, alternation)));
        } catch (const std::exception& failure) {
            return "{\"error\":" + JsonString(ErrorReportFor(failure)) + "}";
        }
    };
    std::string json = "{\"single\":" + plan(Alternation::Off, false) +
                       ",\"alternating\":" + plan(Alternation::On, false);
    if (result.Advice)
        json += ",\"bestSingle\":" + plan(Alternation::Off, true) +
                ",\"bestAlternating\":" + plan(Alternation::On, true);
    return json + "}";
}

std::string FailureJson(const std::string& message, std::optional<InputField> field = {}) {
    return "{\"status\":\"failed\",\"error\":" + JsonString(message) +
           ",\"field\":" + (field ? JsonString(FieldId(*field)) : std::string("null")) + "}";
}

// The result lines of the sheet the screen's lines leave out (the load's height, the outer
// size, the boxes a pallet, the last pallet): the picture's text block may not show them.
std::string MoreLinesJson(const Calculation& result) {
    const std::vector<std::string> shown{result.Lines.Total, result.Lines.Layers,
                                         result.Lines.Overhangs};
    std::vector<std::string> more;
    for (const ReportSection& section : ReportSectionsFor(result)) {
        if (section.Heading != Texts::Sheet::ResultHeading &&
            section.Heading != Texts::Sheet::BestResultHeading)
            continue;
        for (const std::string& line : section.Lines)
            if (std::find(shown.begin(), shown.end(), line) == shown.end() &&
                line != result.Lines.Pallets.value_or(""))
                more.push_back(line);
    }
    return Strings(more);
}

// Today's date as the printed sheet shows it.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%d.%m.%Y", &local);
    return date;
}

// One calculation's answer: the lines, the weights, the picture and, with `plans`, the layer
// plans, which the worker draws with the advice: a layer of thousands of bundles takes longer to
// plan than to calculate. `error` is the message the window would show after the figures. A
// picture that cannot be drawn ends the calculation: no figure stands beside its error.
std::string CalculationJson(const Calculation& result, const std::string& error,
                            std::optional<InputField> errorField, bool plans) {
    picture.clear();
    try {
        picture = LoadPictureSvg(result, result.Layer == LayerKind::Best);
    } catch (const std::exception& failure) {
        picture.clear();
        pictureCommands = CommandCanvas(false);
        return FailureJson(ErrorReportFor(failure));
    }
    const WeightFigures weights = WeightFiguresOf(result.Weights, result.Request.DecimalSeparator);
    std::string rows = "[";
    for (const WeightRow& row : weights.Rows)
        rows += (rows.size() > 1 ? "," : "") + Strings({row.Label, row.NetKg, row.GrossKg});
    rows += "]";
    return "{\"status\":\"done\",\"lines\":" + ResultLinesJson(result) +
           ",\"moreLines\":" + MoreLinesJson(result) +
           ",\"palletTurned\":" + (result.Plan.Turned ? "true" : "false") +
           ",\"palletLength\":" + JsonString(result.Pallet.Length) +
           ",\"palletWidth\":" + JsonString(result.Pallet.Width) +
           ",\"textLines\":" + Strings(result.TextBlock) +
           ",\"weightLines\":" + Strings(result.WeightLines) +
           ",\"weightHeading\":" + Strings(weights.Heading) + ",\"weightRows\":" + rows +
           ",\"picture\":" + (picture.empty() ? "false" : "true") +
           ",\"plans\":" + (plans ? PlansJson(result) : std::string("null")) +
           ",\"sheetSections\":" + SectionsJson(result) +
           ",\"date\":" + JsonString(Texts::Web::PrintedOn(Today())) +
           ",\"error\":" + JsonString(error) + ",\"field\":" +
           (errorField && !error.empty() ? JsonString(FieldId(*errorField)) : std::string("null")) +
           "}";
}

// The errors the window reports after the figures, the first of them: the page shows one.
std::string FollowUpError(const SessionAnswer& answer) {
    if (answer.OrderError)
        return *answer.OrderError;
    return answer.VehicleError.value_or("");
}

// The files the report's options name, kept for the page instead of written: the pictures it
// can show. The others have no place in a browser and are left unwritten.
class PageFiles : public ReportFiles {
  public:
    void Write(const Options& options, const Calculation& result,
               std::pair<int, int> pictureSize) override {
        if (options.svg)
            reportFiles[*options.svg] = ReportPictureSvg(options, result, pictureSize, false);
        if (options.bestSvg && result.Advice)
            reportFiles[*options.bestSvg] = ReportPictureSvg(options, result, pictureSize, true);
    }
};

std::string Catching(const std::function<std::string()>& work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        return FailureJson(ErrorReportFor(failure));
    }
}

} // namespace

extern "C" {

// stowly-cli with these arguments: the exit status; its output, messages and kept pictures
// through the three calls after it.
EMSCRIPTEN_KEEPALIVE int stowly_run(const char* arguments) {
    reportFiles.clear();
    std::ostringstream out, err;
    PageFiles files;
    const int status = RunReportWith(Split(arguments, '\x1F'), out, err, files);
    reportOut = out.str();
    reportErr = err.str();
    return status;
}
// The picture of the last answer that has one.
EMSCRIPTEN_KEEPALIVE const char* stowly_picture() {
    return picture.c_str();
}
// The last picture's drawing operations: their 32-bit words, how many, and what a surface
// needs beside them to paint them as the SVG canvas writes them (its size, its font, the texts
// the operations name, and how many operations, the SVG's elements, there are).
EMSCRIPTEN_KEEPALIVE const std::int32_t* stowly_picture_commands() {
    return pictureCommands.Commands().data();
}
EMSCRIPTEN_KEEPALIVE int stowly_picture_command_count() {
    return static_cast<int>(pictureCommands.Commands().size());
}
EMSCRIPTEN_KEEPALIVE const char* stowly_picture_drawing() {
    return Answer("{\"width\":" + std::to_string(ResultPictureWidth) +
                  ",\"height\":" + std::to_string(ResultPictureHeight) +
                  ",\"operations\":" + std::to_string(pictureCommands.Operations()) +
                  ",\"fontFamily\":" + JsonString(std::string(PictureFontFamily) + ", sans-serif") +
                  ",\"fontSize\":" + std::to_string(PictureFontPixelSize) +
                  ",\"fontAscent\":" + std::to_string(PictureFontAscent) +
                  ",\"strings\":" + Strings(pictureCommands.Strings()) + "}");
}
EMSCRIPTEN_KEEPALIVE const char* stowly_out() {
    return reportOut.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* stowly_err() {
    return reportErr.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* stowly_file(const char* path) {
    const auto found = reportFiles.find(path);
    return found == reportFiles.end() ? nullptr : found->second.c_str();
}

// "Расчет": the figures and the picture at once, without the advice. The session is kept for
// the advice and the downloads; a refusal forgets the load shown before.
EMSCRIPTEN_KEEPALIVE const char* stowly_calculate(const char* records) {
    adviceTaken = false;
    return Answer(Catching([&] {
        const CalculationInputs inputs = InputsOf(ReadFields(records));
        const RequestRead read = ReadRequest(inputs, PageSeparator);
        const InputError* unread = std::get_if<InputError>(&read);
        if (!std::holds_alternative<NoBundleSize>(read))
            if (const std::optional<InputError> negative =
                    NegativeInput(inputs, unread ? std::optional(unread->Field) : std::nullopt)) {
                shownSession.Clear();
                return FailureJson(FailureOf(*negative).Report, negative->Field);
            }
        const SessionAnswer answer = shownSession.Calculate(inputs, PageSeparator);
        if (answer.Reached == SessionAnswer::Stop::Nothing)
            return std::string("{\"status\":\"nothing\"}");
        if (!answer.Result) {
            shownSession.Clear();
            return FailureJson(answer.Failure, answer.FailedField);
        }
        const std::string json =
            CalculationJson(*answer.Result, FollowUpError(answer), answer.FailedField, false);
        if (json.rfind("{\"status\":\"done\"", 0) != 0)
            shownSession.Clear();
        return json;
    }));
}

// The layer advisor's answer for the load "Расчет" kept: the advice lines, whether "Лучшая
// схема" has a layer to show, and the whole result with that layer.
EMSCRIPTEN_KEEPALIVE const char* stowly_advise() {
    return Answer(Catching([&] {
        if (!shownSession.HasCalculation())
            return std::string("{\"status\":\"nothing\"}");
        if (!adviceTaken)
            shownSession.TakeAdvice(WorkOutAdvice(shownSession.PendingWork()));
        adviceTaken = true;
        const Calculation& result = shownSession.Calculated();
        const bool worth = BestLayerWorthShowing(*result.Advice);
        std::string best = "null";
        if (worth)
            best = CalculationJson(shownSession.Shown(LayerKind::Best), "", std::nullopt, true);
        return "{\"status\":\"done\",\"adviceLines\":" + Strings(result.AdviceLines) +
               ",\"vehicles\":" + VehiclesJson(shownSession.ShownVehicles(LayerKind::TwoBlocks)) +
               ",\"bestVehicles\":" + VehiclesJson(shownSession.ShownVehicles(LayerKind::Best)) +
               ",\"offerBest\":" + (worth ? "true" : "false") +
               ",\"sheetSections\":" + SectionsJson(result) + ",\"plans\":" + PlansJson(result) +
               ",\"best\":" + best + "}";
    }));
}

// The report of the load the screen shows, as stowly-cli --json --advice writes it: made from
// the session "Расчет" kept, never from the fields again.
EMSCRIPTEN_KEEPALIVE const char* stowly_report() {
    return Answer(Catching([&] {
        if (!shownSession.HasCalculation())
            return FailureJson(Texts::Sheet::ResultsOutdated);
        if (!adviceTaken)
            shownSession.TakeAdvice(WorkOutAdvice(shownSession.PendingWork()));
        adviceTaken = true;
        std::ostringstream out;
        PrintJson(shownSession.Calculated(), true, out);
        return out.str();
    }));
}

// The load the fields hold as a request document, the members a report's "inputs" give, for
// the plant server to lay a product over. Fields without a bundle yet still make one: the
// bundle is left out, as a product brings its own.
EMSCRIPTEN_KEEPALIVE const char* stowly_request(const char* records) {
    return Answer(Catching([&] {
        CalculationInputs inputs = InputsOf(ReadFields(records));
        const bool noBundle =
            std::holds_alternative<NoBundleSize>(ReadRequest(inputs, PageSeparator));
        if (noBundle)
            for (std::string* size :
                 {&inputs.BundleLength, &inputs.BundleWidth, &inputs.BundleHeight})
                size->assign(1, '1');
        const RequestRead read = ReadRequest(inputs, PageSeparator);
        if (const auto* error = std::get_if<InputError>(&read))
            return FailureJson(FailureOf(*error).Report, error->Field);
        // A vehicle the page no longer knows goes unsaid, as its figures go unshown.
        const std::optional<VehicleChoice> vehicle =
            ReadShipping(inputs.Shipping, inputs.OwnVehicles, PageSeparator).Vehicle;
        std::string document = RequestJson(std::get<CalculationRequest>(read), vehicle, false);
        if (noBundle) {
            nlohmann::ordered_json json = nlohmann::ordered_json::parse(document);
            json.erase("bundle");
            document = json.dump();
        }
        return "{\"status\":\"done\",\"request\":" + document + "}";
    }));
}

// The fields of a request document, read as stowly-cli reads it (what it leaves out takes the
// defaults, a box gives its bundle): how the page shows a load the plant server answers. The
// page's own pallets stay, and the document may name one of them.
EMSCRIPTEN_KEEPALIVE const char* stowly_request_fields(const char* document, const char* records) {
    return Answer(Catching([&] {
        CalculationInputs start;
        start.OwnPallets = InputsOf(ReadFields(records)).OwnPallets;
        DocumentInputs read = ReadDocumentInputs(document, start, PageSeparator);
        // The document's vehicle as --truck, --stack and --side-loading give it: "Машина" takes
        // the key or the sizes the document named it by.
        VehicleFields& shipping = read.Inputs.Shipping;
        shipping.Vehicle = read.Given.truck.value_or("");
        shipping.Tiers = read.Given.stack ? ReadTiers(*read.Given.stack).value_or(1) : 1;
        shipping.SideLoading = read.Given.sideLoading;
        return "{\"status\":\"done\",\"fields\":" + FieldsJson(read.Inputs) + "}";
    }));
}

// Whether "Расчет" has a bundle to calculate: not while a bundle size is missing or zero, as
// the window keeps its button disabled; with the reason to show beside the button.
EMSCRIPTEN_KEEPALIVE const char* stowly_ready(const char* records) {
    return Answer(Catching([&] {
        const bool ready = !std::holds_alternative<NoBundleSize>(
            ReadRequest(InputsOf(ReadFields(records)), PageSeparator));
        return std::string("{\"ready\":") + (ready ? "true" : "false") +
               ",\"why\":" + JsonString(ready ? "" : Texts::Web::NeedBundleSizes) + "}";
    }));
}

// "Расчет пачки": the bundle fields from the box group, or the error with the fields derived
// before it.
EMSCRIPTEN_KEEPALIVE const char* stowly_derive(const char* records) {
    CalculationInputs inputs = InputsOf(ReadFields(records));
    try {
        DeriveBundleFromBox(inputs, PageSeparator);
    } catch (const std::exception& failure) {
        return Answer("{\"status\":\"failed\",\"error\":" + JsonString(ErrorReportFor(failure)) +
                      ",\"fields\":" + FieldsJson(inputs) + "}");
    }
    return Answer("{\"status\":\"done\",\"fields\":" + FieldsJson(inputs) + "}");
}

// "Свои поддоны…" → "Добавить": the fields with the pallet added, or the dialog's message.
EMSCRIPTEN_KEEPALIVE const char* stowly_add_pallet(const char* records, const char* name,
                                                   const char* length, const char* width,
                                                   const char* tare) {
    return Answer(Catching([&] {
        CalculationInputs inputs = InputsOf(ReadFields(records));
        const auto read =
            ReadOwnPallet({name, length, width, tare}, inputs.OwnPallets, PageSeparator);
        if (const std::string* problem = std::get_if<std::string>(&read))
            return FailureJson(*problem);
        inputs.OwnPallets.push_back(std::get<PalletPreset>(read));
        return "{\"status\":\"done\",\"fields\":" + FieldsJson(inputs) + "}";
    }));
}

// Whether a pasted text is three sizes and only that: a number, separators (x, х, *, ×, blanks),
// a number, separators, a number, blanks. The window's reader takes anything and fills what it
// can ("600x400" as 600, 400, 400); the page fills the group only from a text that says all three.
bool ThreeSizes(const std::string& text) {
    std::size_t at = 0;
    const auto skip = [&](bool separators) {
        const std::size_t start = at;
        for (;;) {
            if (at < text.size() &&
                (text[at] == ' ' || text[at] == '\t' ||
                 (separators && (text[at] == 'x' || text[at] == 'X' || text[at] == '*'))))
                ++at;
            else if (separators && (text.compare(at, 2, "\xD1\x85") == 0 || // х
                                    text.compare(at, 2, "\xD0\xA5") == 0 || // Х
                                    text.compare(at, 2, "\xC3\x97") == 0))  // ×
                at += 2;
            else
                break;
        }
        return at > start;
    };
    for (int size = 0; size < 3; ++size) {
        skip(false);
        const std::string rest = text.substr(at);
        const NumberRead number = ReadNumber(rest, PageSeparator);
        // The characters read, as bytes.
        std::size_t bytes = 0;
        for (std::size_t chars = 1; chars < number.Stop && bytes < rest.size(); ++chars)
            bytes = NextCharacter(rest, bytes);
        if (rest.find_first_of("0123456789") >= bytes)
            return false;
        at += bytes;
        if (size < 2 && !skip(true))
            return false;
    }
    skip(false);
    return at == text.size() || text.find_first_not_of(" \t\r\n", at) == std::string::npos;
}

// Sizes pasted as text into a size field of the group (`box` or the bundle's), read as the
// window reads the clipboard: "single" for one number, which the field takes as typed; the three
// field texts; or what was not understood.
EMSCRIPTEN_KEEPALIVE const char* stowly_paste(const char* text, const char* group) {
    const bool box = std::string(group) == "box";
    return Answer(Catching([&] {
        if (ReadNumber(text, PageSeparator).Complete)
            return std::string("{\"status\":\"single\"}");
        if (!ThreeSizes(text)) {
            std::string shown(text);
            shown = shown.substr(0, shown.find_first_of("\r\n"));
            return FailureJson(Texts::Web::PasteNotRead(
                box ? Texts::NoBoxSizesOnClipboard : Texts::NoBundleSizesOnClipboard, shown));
        }
        const std::array<double, 3> sizes = SizesFromText(text, PageSeparator);
        return "{\"status\":\"done\",\"sizes\":" +
               Strings({FormatGeneral(sizes[0], PageSeparator),
                        FormatGeneral(sizes[1], PageSeparator),
                        FormatGeneral(sizes[2], PageSeparator)}) +
               "}";
    }));
}

// A stowly.ini read over the current fields: the fields with what the file holds, the others as
// they were; or the error, and then none of it is taken. A file that holds no setting is no
// settings file, though the window would read every key's default from it.
EMSCRIPTEN_KEEPALIVE const char* stowly_ini_read(const char* iniText, const char* records) {
    return Answer(Catching([&] {
        const std::string content(iniText);
        if (content.size() > SettingsFileSizeLimit)
            return FailureJson(Texts::SettingsFileTooLarge);
        if (!HoldsSettings(content))
            return FailureJson(Texts::Web::NoSettingsInFile);
        CalculationInputs inputs = InputsOf(ReadFields(records));
        // The current fields as a settings file of their own, after the file read: a key the
        // file holds is found there first, a key it lacks keeps the field's text.
        const std::string path = "/tmp/stowly.ini";
        { std::ofstream(path, std::ios::binary | std::ios::trunc); }
        SaveSettingsFile(path, inputs);
        std::string merged;
        {
            std::ifstream file(path, std::ios::binary);
            merged.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << content;
            if (!content.empty() && content.back() != '\n' && content.back() != '\r')
                file << '\n';
            file << merged;
        }
        LoadSettingsFile(path, inputs);
        return "{\"status\":\"done\",\"fields\":" + FieldsJson(inputs) + "}";
    }));
}

// The fields written into a stowly.ini as the window saves them: every line the file has that
// they do not own stays as it was.
EMSCRIPTEN_KEEPALIVE const char* stowly_ini_write(const char* iniText, const char* records) {
    return Answer(Catching([&] {
        const std::string path = "/tmp/stowly.ini";
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << iniText;
        }
        SaveSettingsFile(path, InputsOf(ReadFields(records)));
        std::ifstream file(path, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        return "{\"status\":\"done\",\"ini\":" + JsonString(saved) + "}";
    }));
}

// The vehicles "Машина" offers, each by the key a request document names it by, with the item
// the window's "Транспорт…" lists it as.
EMSCRIPTEN_KEEPALIVE const char* stowly_vehicles() {
    std::string vehicles = "[";
    for (const Vehicle& vehicle : StandardVehicles())
        vehicles += std::string(vehicles.size() > 1 ? "," : "") +
                    "{\"key\":" + JsonString(vehicle.Key) + ",\"item\":" +
                    JsonString(Texts::Vehicles::ChoiceItem(
                        vehicle.Name, FormatGeneral(vehicle.Length, PageSeparator),
                        FormatGeneral(vehicle.Width, PageSeparator),
                        FormatGeneral(vehicle.Height, PageSeparator))) +
                    "}";
    return Answer(vehicles + "]");
}

// Every text the page shows, from the one table of texts, and the defaults of the fields.
EMSCRIPTEN_KEEPALIVE const char* stowly_texts() {
    std::string pallets = "[";
    for (const PalletPreset& pallet : StandardPallets())
        pallets +=
            std::string(pallets.size() > 1 ? "," : "") + "{\"name\":" + JsonString(pallet.Name) +
            ",\"length\":" + JsonString(FormatGeneral(pallet.Length, PageSeparator)) +
            ",\"width\":" + JsonString(FormatGeneral(pallet.Width, PageSeparator)) +
            ",\"tare\":" + JsonString(FormatGeneral(pallet.TareKg, PageSeparator)) + ",\"item\":" +
            JsonString(Texts::Weights::PalletItem(pallet.Name,
                                                  FormatGeneral(pallet.Length, PageSeparator),
                                                  FormatGeneral(pallet.Width, PageSeparator))) +
            "}";
    pallets += "]";
    std::vector<std::string> profiles(std::begin(Texts::FluteProfiles),
                                      std::end(Texts::FluteProfiles));
    const std::pair<const char*, const char*> texts[] = {
        {"title", Texts::ApplicationTitle},
        {"bundle-length", Texts::BundleLength},
        {"bundle-width", Texts::BundleWidth},
        {"bundle-height", Texts::BundleHeight},
        {"bundle-count", Texts::BundlesInOrder},
        {"pallet-length", Texts::PalletLength},
        {"pallet-width", Texts::PalletWidth},
        {"max-height", Texts::MaxStackHeight},
        {"height-includes-pallet", Texts::HeightIncludesPallet},
        {"overhang-length", Texts::LengthOverhang},
        {"overhang-width", Texts::WidthOverhang},
        {"colour", Texts::Colour},
        {"box-length", Texts::BoxLength},
        {"box-width", Texts::BoxWidth},
        {"box-height", Texts::BoxHeight},
        {"box-count", Texts::BoxesInOrder},
        {"boxes-per-bundle", Texts::BoxesPerBundle},
        {"flute-profile", Texts::FluteProfile},
        {"calculate-bundle", Texts::BundleButton},
        {"calculate", Texts::CalculateButton},
        {"add-text", Texts::AddTextToPicture},
        {"menu-input", Texts::MenuInput},
        {"menu-output", Texts::MenuOutput},
        {"menu-pallet", Texts::Weights::MenuPallet},
        {"menu-own-pallets", Texts::Weights::MenuOwnPallets},
        {"menu-weights", Texts::Weights::MenuWeights},
        {"paste-bundle", Texts::PasteBundleSizes},
        {"paste-box", Texts::PasteBoxSizes},
        {"box-weight", Texts::Weights::BoxGrams},
        {"bundle-weight", Texts::Weights::BundleKg},
        {"pallet-weight", Texts::Weights::TareKg},
        {"max-gross", Texts::Weights::MaxGrossKg},
        {"weights-hint", Texts::Weights::WeightsHint},
        {"own-pallets-hint", Texts::Weights::OwnPalletsHint},
        {"own-pallet-name", Texts::Weights::PalletName},
        {"own-pallet-length", Texts::Weights::PalletLength},
        {"own-pallet-width", Texts::Weights::PalletWidth},
        {"own-pallet-add", Texts::Weights::AddPallet},
        {"own-pallet-remove", Texts::Weights::RemovePallet},
        {"show-best", Texts::Advice::ShowBestButton},
        {"searching", Texts::Advice::Searching},
        {"outdated", Texts::ResultsOutdated},
        {"sheet-outdated", Texts::Sheet::ResultsOutdated},
        {"no-bundle-sizes", Texts::NoBundleSizesOnClipboard},
        {"no-box-sizes", Texts::NoBoxSizesOnClipboard},
        {"show-plan", Texts::Sheet::ShowPlan},
        {"alternate", Texts::Sheet::Alternate},
        {"print", Texts::Sheet::Print},
        {"save-picture", Texts::Sheet::SavePicture},
        {"report-title", Texts::Sheet::ReportTitle},
        {"inputs-heading", Texts::Sheet::InputsHeading},
        {"result-heading", Texts::Sheet::ResultHeading},
        {"best-result-heading", Texts::Sheet::BestResultHeading},
        {"advice-heading", Texts::Sheet::AdviceHeading},
        {"two-block-title", Texts::Sheet::TwoBlockTitle},
        {"best-title", Texts::Sheet::BestTitle},
        {"no-plan", Texts::Sheet::NoPlan},
        {"download-svg", Texts::Web::DownloadSvg},
        {"download-png", Texts::Web::DownloadPng},
        {"download-json", Texts::Web::DownloadJson},
        {"download-vehicle-plan", Texts::Web::DownloadVehiclePlan},
        {"vehicle-plan-file-stem", Texts::Web::VehiclePlanFileStem},
        {"import-ini", Texts::Web::ImportIni},
        {"export-ini", Texts::Web::ExportIni},
        {"stored-unreadable", Texts::Web::StoredStateUnreadable},
        {"ini-unreadable", Texts::Web::IniUnreadable},
        {"loading", Texts::Web::Loading},
        {"paste", Texts::Web::Paste},
        {"need-bundle-sizes", Texts::Web::NeedBundleSizes},
        {"picture-name", Texts::Web::PictureName},
        {"plan-name", Texts::Web::PlanName},
        {"bundle-group", Texts::Web::BundleGroup},
        {"pallet-group", Texts::Web::PalletGroup},
        {"box-group", Texts::Web::BoxGroup},
        {"calculating", Texts::Web::Calculating},
        {"drawing-picture", Texts::Web::DrawingPicture},
        {"load-file-stem", Texts::Sheet::LoadFileStem},
        {"plan-file-stem", Texts::Sheet::PlanFileStem},
        {"sign-in-heading", Texts::Web::SignInHeading},
        {"token", Texts::Web::Token},
        {"sign-in", Texts::Web::SignIn},
        {"sign-out", Texts::Web::SignOut},
        {"signed-in", Texts::Web::SignedIn},
        {"sign-in-again", Texts::Web::SignInAgain},
        {"not-allowed", Texts::Web::NotAllowed},
        {"server-unreachable", Texts::Web::ServerUnreachable},
        {"products", Texts::Web::Products},
        {"product-search", Texts::Web::ProductSearch},
        {"find", Texts::Web::Find},
        {"more-products", Texts::Web::MoreProducts},
        {"no-products", Texts::Web::NoProducts},
        {"choose", Texts::Web::Choose},
        {"add-product", Texts::Web::AddProduct},
        {"edit-product", Texts::Web::EditProduct},
        {"delete-product", Texts::Web::DeleteProduct},
        {"save-product", Texts::Web::SaveProduct},
        {"cancel", Texts::Web::Cancel},
        {"product-code", Texts::Web::ProductCode},
        {"product-name", Texts::Web::ProductName},
        {"product-customer", Texts::Web::ProductCustomer},
        {"product-changed", Texts::Web::ProductChanged},
        {"product-from-fields", Texts::Web::ProductFromFields},
        {"orders", Texts::Web::Orders},
        {"order-file", Texts::Web::OrderFile},
        {"send-orders", Texts::Web::SendOrders},
        {"orders-options", Texts::Web::OrdersOptions},
        {"earlier-lists", Texts::Web::EarlierLists},
        {"open-list", Texts::Web::OpenList},
        {"list-queued", Texts::Web::ListQueued},
        {"list-running", Texts::Web::ListRunning},
        {"list-done", Texts::Web::ListDone},
        {"list-failed", Texts::Web::ListFailed},
        {"list-unfinished", Texts::Web::ListUnfinished},
        {"list-progress", Texts::Web::ListProgress},
        {"order-line", Texts::Orders::LineColumn},
        {"order-number", Texts::Orders::OrderColumn},
        {"order-customer", Texts::Orders::CustomerColumn},
        {"order-date", Texts::Orders::DateColumn},
        {"order-code", Texts::Orders::CodeColumn},
        {"order-bundles", Texts::Web::OrderBundles},
        {"order-pallets", Texts::Web::OrderPallets},
        {"order-result", Texts::Web::OrderResult},
        {"order-refused", Texts::Web::OrderRefused},
        {"list-files", Texts::Web::ListFiles},
        {"files-pending", Texts::Web::FilesPending},
        {"download-labels", Texts::Web::DownloadLabels},
        {"download-pattern", Texts::Web::DownloadPattern},
        {"history", Texts::History::Heading},
        {"history-customer", Texts::History::Customer},
        {"history-order", Texts::History::Order},
        {"history-from", Texts::History::From},
        {"history-to", Texts::History::To},
        {"history-find", Texts::History::Find},
        {"history-more", Texts::History::More},
        {"history-none", Texts::History::None},
        {"history-date", Texts::History::Date},
        {"history-code", Texts::History::Code},
        {"history-quantity", Texts::History::Quantity},
        {"history-bundles", Texts::History::Bundles},
        {"history-pallets", Texts::History::Pallets},
        {"history-list", Texts::History::List},
        {"history-problem", Texts::History::Problem},
        {"history-in-boxes", Texts::History::InBoxes},
        {"history-in-bundles", Texts::History::InBundles},
        {"history-totals", Texts::History::Totals},
        {"vehicle-group", Texts::Vehicles::MenuShipping},
        {"vehicle", Texts::Vehicles::VehicleLabel},
        {"no-vehicle", Texts::Vehicles::NoVehicle},
        {"two-tiers", Texts::Vehicles::TwoTiersOption},
        {"side-loading", Texts::Vehicles::SideLoadingOption},
    };
    std::string json = "{\"texts\":{";
    bool first = true;
    for (const auto& [key, text] : texts) {
        json += std::string(first ? "" : ",") + JsonString(key) + ":" + JsonString(text);
        first = false;
    }
    const CalculationInputs defaults;
    return Answer(json + "},\"profiles\":" + Strings(profiles) + ",\"pallets\":" + pallets +
                  ",\"defaults\":" + FieldsJson(defaults) + "}");
}

} // extern "C"
