/*
 * Writes a calculation and its request as JSON text built by hand, with no JSON library. Each
 * helper returns a finished JSON value, or the literal null, and its caller embeds that as a
 * member through JsonObject, so members come out in the order of the Add calls. PrintJson builds
 * the whole report from these helpers. Its inputs member comes from RequestJson, the same builder
 * a request document uses. The helpers keep no state between calls.
 */
#include "reportcore/jsonoutput.h"

#include "numbers/numbertext.h"
#include "numbers/utf8.h"
#include "planning/bundlecalc.h"
#include "sheets/layerplans.h"

#include <cstdio>

// Changing either limit breaks the build here, so the help text and these assertions have to
// change together.
static_assert(MaxListedPlacements == 262144, "the --help text names this limit");
static_assert(MaxPlanBundles == 100000, "the --help text names this limit");

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Steps by whole characters as NextCharacter measures them, so a multi-byte sequence is
    // handled as one unit and is never split by the escapes below.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextCharacter(text, at);
        const char c = text[at];
        if (next - at > 1 || static_cast<unsigned char>(c) >= 0x80) {
            // A span that decodes to U+FFFD but is not three bytes long is treated as malformed. A
            // three-byte span decoding to U+FFFD is the character itself as written, so it is
            // copied through.
            const bool malformed = CharacterAt(text, at) == U'\uFFFD' && next - at != 3;
            // Malformed bytes become the three-byte UTF-8 form of U+FFFD. Every other non-ASCII
            // character is copied unescaped, which JSON allows.
            out += malformed ? std::string("\xEF\xBF\xBD") : text.substr(at, next - at);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
        at = next;
    }
    return out + "\"";
}

namespace {

// Passes '.' as the decimal mark, the only one a JSON reader accepts.
std::string JsonNumber(double value) {
    return FormatGeneral(value, '.');
}

std::string JsonInteger(std::int64_t value) {
    return std::to_string(value);
}

std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

constexpr const char* JsonNull = "null";

// An absent value is written as the literal null, never as 0, so a reader can tell a value not
// given from zero.
std::string JsonOptional(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : JsonNull;
}

std::string JsonOptionalInteger(const std::optional<std::int64_t>& value) {
    return value ? JsonInteger(*value) : JsonNull;
}

// The items as a JSON array, each written by `toText`.
template <typename Items, typename ToText>
std::string JsonArray(const Items& items, ToText toText) {
    // Items are joined by ", " with no trailing separator, and an empty range gives "[]".
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        out += (first ? "" : ", ") + toText(item);
        first = false;
    }
    return out + "]";
}

// JsonString is passed straight in as the writer, so each text gets the same UTF-8 cleaning as any
// other string.
std::string JsonStrings(const std::vector<std::string>& texts) {
    return JsonArray(texts, JsonString);
}

// An object built member by member, in the order the schema lists them.
class JsonObject {
  public:
    // The first member opens the brace and each later one is preceded by ", ". Keys are escaped
    // like any string, but `value` is inserted as it stands and must already be JSON text.
    // Repeated keys are not checked.
    JsonObject& Add(const char* key, const std::string& value) {
        text += (text.empty() ? "{" : ", ") + JsonString(key) + ": " + value;
        return *this;
    }
    // The brace is closed only here, so Add can keep appending. An object with no members gives
    // "{}".
    std::string Text() const { return text.empty() ? "{}" : text + "}"; }

  private:
    std::string text;
};

// Writes any pair as lengthMm and widthMm, whatever it measures: the requested pallet, the plan's
// pallet or the footprint.
std::string Sides(double length, double width) {
    return JsonObject()
        .Add("lengthMm", JsonNumber(length))
        .Add("widthMm", JsonNumber(width))
        .Text();
}

std::string AlongSides(std::int64_t alongLength, std::int64_t alongWidth) {
    return JsonObject()
        .Add("alongLengthMm", JsonInteger(alongLength))
        .Add("alongWidthMm", JsonInteger(alongWidth))
        .Text();
}

// Counts are 32-bit here and are widened to the 64-bit integer writer.
std::string JsonCount(const std::optional<std::int32_t>& count) {
    return count ? JsonInteger(*count) : JsonNull;
}

// The box group, when the bundle was derived from a box; a count that is not a whole number is
// null, since the calculation never needed it.
std::string Box(const std::optional<BoxFigures>& box) {
    if (!box)
        return JsonNull;
    return JsonObject()
        .Add("lengthMm", JsonCount(box->Length))
        .Add("widthMm", JsonCount(box->Width))
        .Add("heightMm", JsonCount(box->Height))
        .Add("boxesPerBundle", JsonCount(box->PerBundle))
        .Add("boxesInOrder", JsonCount(box->InOrder))
        .Add("fluteProfile", JsonString(box->FluteProfile))
        .Add("boardThicknessMm", JsonNumber(box->BoardMm))
        .Text();
}

// Each channel becomes two lower-case hex digits. Red 255, green 128 and blue 0 give "#ff8000",
// seven characters plus the terminator in the buffer.
std::string HexColour(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return JsonString(text);
}

// The weights as read: the tare always (the standard pallet's unless given), the others when
// given.
std::string WeightInputsJson(const WeightInputs& w) {
    return JsonObject()
        .Add("boxG", JsonOptional(w.BoxGrams))
        .Add("boxesPerBundle", JsonOptionalInteger(w.BoxesPerBundle))
        .Add("bundleKg", JsonOptional(w.BundleKg))
        .Add("palletKg", JsonNumber(w.TareKg))
        .Add("maxGrossKg", JsonOptional(w.MaxGrossKg))
        .Text();
}

// The vehicle planned for, by its key when the program knows it and by its sizes always.
std::string VehicleInputsJson(const std::optional<VehicleChoice>& choice) {
    if (!choice)
        return JsonNull;
    const Vehicle& v = choice->Choice;
    return JsonObject()
        .Add("key", v.Key.empty() ? JsonNull : JsonString(v.Key))
        .Add("name", JsonString(v.Name))
        .Add("lengthMm", JsonNumber(v.Length))
        .Add("widthMm", JsonNumber(v.Width))
        .Add("heightMm", JsonNumber(v.Height))
        .Add("payloadKg", JsonOptional(v.PayloadKg))
        .Add("tiers", JsonInteger(choice->TiersAllowed))
        .Add("sideLoading", JsonBool(choice->SideLoading))
        .Text();
}

// The report's inputs reuse RequestJson, which takes the vehicle choice from the vehicle plan when
// one was made, so the inputs read back as a request document.
std::string Inputs(const Calculation& result, bool advice) {
    return RequestJson(result.Request,
                       result.Vehicles ? std::optional(result.Vehicles->Choice) : std::nullopt,
                       advice);
}

std::string Order(const Calculation& result) {
    // Without a bundle count for the order, the whole member is null rather than an object of
    // nulls.
    if (!result.Request.BundlesInOrder)
        return JsonNull;
    const std::int64_t bundles = *result.Request.BundlesInOrder;
    // boxesOnLastPallet needs both the box figures and their last-pallet count; if either is
    // missing it is null.
    const std::int64_t total = result.Plan.Total;
    // An order spread over pallets that hold nothing has no pallet count.
    return JsonObject()
        .Add("bundles", JsonInteger(bundles))
        .Add("pallets", total > 0 ? JsonInteger(PalletsForOrder(bundles, total)) : JsonNull)
        .Add("bundlesOnLastPallet",
             total > 0 ? JsonInteger(BundlesOnLastPallet(bundles, total)) : JsonNull)
        .Add("boxesOnLastPallet", result.Boxes && result.Boxes->OnLastPallet
                                      ? JsonInteger(*result.Boxes->OnLastPallet)
                                      : JsonNull)
        .Text();
}

std::string OverhangStepJson(const std::optional<OverhangStep>& step) {
    if (!step)
        return JsonNull;
    return JsonObject()
        .Add("extraMm", JsonInteger(step->ExtraMm))
        .Add("count", JsonInteger(step->Count))
        .Text();
}

// One bundle as [x, y, along x, along y], millimetres from the layer's own corner.
std::string JsonPlacement(std::int64_t x, std::int64_t y, std::int64_t alongX,
                          std::int64_t alongY) {
    // The four values pass through JsonArray as an initializer list, so a placement is always an
    // array of four integers.
    return JsonArray(std::initializer_list<std::int64_t>{x, y, alongX, alongY}, JsonInteger);
}

// The layer the figures count, in the best layer's form and in placing order.
std::string TwoBlockLayerJson(const Calculation& result) {
    // Positions are taken relative to the footprint's corner. A bundle at X 340 in a footprint
    // that starts at X 40 is written at 300.
    const LayerPlan layer = TwoBlockLayerPlanOf(result);
    const PlanRect& corner = layer.Footprint;
    // placementsListed compares the count with MaxPlanBundles, while the placements array holds
    // whatever layer.Bundles holds.
    return JsonObject()
        .Add("lengthwiseRows", JsonNumber(result.Plan.Split))
        .Add("count", JsonInteger(layer.Count))
        .Add("placementsListed", JsonBool(layer.Count <= MaxPlanBundles))
        .Add("placements", JsonArray(layer.Bundles,
                                     [&](const PlanBundle& b) {
                                         return JsonPlacement(b.Rect.X - corner.X,
                                                              b.Rect.Y - corner.Y, b.Rect.Length,
                                                              b.Rect.Width);
                                     }))
        .Text();
}

std::string BestLayerJson(const LayerAdvice& advice) {
    const BestLayer& best = advice.Best;
    // The placements are built before the object. Their listed flag is judged against
    // MaxListedPlacements, a different limit from the two-block layer's MaxPlanBundles.
    const std::string placements = JsonArray(best.Placements, [](const Placement& p) {
        return JsonPlacement(p.X, p.Y, p.LengthAlongX, p.WidthAlongY);
    });
    return JsonObject()
        .Add("count", JsonInteger(best.Count))
        .Add("upperBound", JsonInteger(best.UpperBound))
        .Add("optimal", JsonBool(best.Optimal))
        .Add("timedOut", JsonBool(best.TimedOut))
        .Add("clockStopped", JsonBool(best.ClockStopped))
        .Add("searchSkipped", JsonBool(best.SearchSkipped))
        .Add("total", JsonInteger(advice.BestPlan.Total))
        .Add("recommended", JsonBool(BestLayerHelps(advice)))
        .Add("placementsListed", JsonBool(best.Count <= MaxListedPlacements))
        .Add("placements", placements)
        .Text();
}

std::string OverhangAdviceJson(const LayerAdvice& advice) {
    return JsonObject()
        .Add("alongLength", OverhangStepJson(advice.Overhang.AlongLength))
        .Add("alongWidth", OverhangStepJson(advice.Overhang.AlongWidth))
        .Add("incomplete", JsonBool(advice.Overhang.Incomplete))
        .Add("clockStopped", JsonBool(advice.Overhang.ClockStopped))
        .Text();
}

std::string PalletWeightJson(const PalletWeight& pallet) {
    return JsonObject()
        .Add("bundles", JsonInteger(pallet.Bundles))
        .Add("netKg", JsonNumber(pallet.NetKg))
        .Add("grossKg", JsonNumber(pallet.GrossKg))
        .Text();
}

// The weights as named figures, kilograms in every name that holds some; null where the
// bundle's weight is not known, and "weights" itself null when none was given.
std::string WeightsJson(const WeightResult& w) {
    // Without given weights the whole member is null. With them, fullPallet, lastPallet and order
    // are still null when the loaded figures, the last pallet or the order figures are absent.
    if (!w.Given)
        return JsonNull;
    const std::optional<LoadWeights>& loaded = w.Loaded;
    std::string order = JsonNull;
    // The order object needs both the loaded figures and an order among them.
    if (loaded && loaded->Order)
        order = JsonObject()
                    .Add("bundles", JsonInteger(loaded->Order->Bundles))
                    .Add("pallets", JsonInteger(loaded->Order->Pallets))
                    .Add("netKg", JsonNumber(loaded->Order->NetKg))
                    .Add("grossKg", JsonNumber(loaded->Order->GrossKg))
                    .Text();
    return JsonObject()
        .Add("bundleKg", JsonOptional(w.BundleKg))
        .Add("tareKg", JsonNumber(w.TareKg))
        .Add("maxGrossKg", JsonOptional(w.MaxGrossKg))
        .Add("layersCutByWeight", JsonBool(w.LayersCut))
        .Add("layersBeforeCut", JsonInteger(w.LayersBeforeCut))
        .Add("fullPallet", loaded ? PalletWeightJson(loaded->Full) : JsonNull)
        .Add("lastPallet", loaded && loaded->Last ? PalletWeightJson(*loaded->Last) : JsonNull)
        .Add("order", order)
        .Text();
}

// Floor breaks out of the switch to the shared return. That return also catches any value outside
// the enum, so every call returns a name.
const char* LimitName(VehicleLimit limit) {
    switch (limit) {
    case VehicleLimit::Height:
        return "height";
    case VehicleLimit::Payload:
        return "payload";
    case VehicleLimit::Floor:
        break;
    }
    return "floor";
}

// Same shape as LimitName: lengthwise is both its own case and the fallback.
const char* RowKindName(RowKind kind) {
    switch (kind) {
    case RowKind::Crosswise:
        return "crosswise";
    case RowKind::Lanes:
        return "lanes";
    case RowKind::Lengthwise:
        break;
    }
    return "lengthwise";
}

// The vehicles of the order and how the pallets stand in them; null without --truck.
std::string TrucksJson(const std::optional<VehiclePlan>& plan) {
    if (!plan)
        return JsonNull;
    const Vehicle& v = plan->Choice.Choice;
    const VehicleCapacity& capacity = plan->Capacity;
    // ordered needs a vehicle count above zero. So palletsOnLastVehicle is null when vehicles is
    // written as 0, and both are null without order figures.
    const bool ordered = plan->Order && plan->Order->Vehicles > 0;
    // This vehicle object carries the length clearance but no key, unlike the vehicle in the
    // inputs.
    return JsonObject()
        .Add("vehicle", JsonObject()
                            .Add("name", JsonString(v.Name))
                            .Add("lengthMm", JsonNumber(v.Length))
                            .Add("widthMm", JsonNumber(v.Width))
                            .Add("heightMm", JsonNumber(v.Height))
                            .Add("payloadKg", JsonOptional(v.PayloadKg))
                            .Add("clearanceMm", JsonInteger(v.LengthClearance))
                            .Text())
        .Add("sideLoading", JsonBool(plan->Choice.SideLoading))
        .Add("stackAllowed", JsonInteger(plan->Choice.TiersAllowed))
        .Add("footprint", Sides(static_cast<double>(plan->FootprintLength),
                                static_cast<double>(plan->FootprintWidth)))
        .Add("loadHeightMm", JsonNumber(plan->LoadedHeight))
        .Add("palletGrossKg", JsonOptional(plan->PalletGrossKg))
        .Add("floorPallets", JsonInteger(capacity.FloorPallets))
        .Add("tiers", JsonInteger(capacity.Tiers))
        .Add("palletsPerVehicle", JsonInteger(capacity.PalletsPerVehicle))
        .Add("limitedBy", JsonString(LimitName(capacity.LimitedBy)))
        .Add("payloadPallets", JsonOptionalInteger(capacity.PayloadPallets))
        .Add("rowPallets", JsonInteger(plan->RowPallets))
        .Add("sidePallets", JsonInteger(plan->SidePallets))
        .Add("sideProven", JsonBool(plan->SideProven))
        .Add("orderPallets", JsonOptionalInteger(plan->OrderPallets))
        .Add("vehicles", plan->Order ? JsonInteger(plan->Order->Vehicles) : JsonNull)
        .Add("palletsOnLastVehicle", ordered ? JsonInteger(plan->Order->PalletsOnLast) : JsonNull)
        .Add("rows", JsonArray(plan->Floor.Rows,
                               [](const FloorRow& row) {
                                   // Lane counts mean something only for lane rows; every other
                                   // kind writes null for all four.
                                   const bool lanes = row.Kind == RowKind::Lanes;
                                   const auto lane = [lanes](std::int64_t value) {
                                       return lanes ? JsonInteger(value) : JsonNull;
                                   };
                                   return JsonObject()
                                       .Add("kind", JsonString(RowKindName(row.Kind)))
                                       .Add("pallets", JsonInteger(row.Pallets))
                                       .Add("depthMm", JsonInteger(row.Depth))
                                       .Add("lengthwiseLanes", lane(row.LengthwiseLanes))
                                       .Add("perLengthwiseLane", lane(row.PerLengthwiseLane))
                                       .Add("crosswiseLanes", lane(row.CrosswiseLanes))
                                       .Add("perCrosswiseLane", lane(row.PerCrosswiseLane))
                                       .Text();
                               }))
        .Add("placementsListed", JsonBool(capacity.FloorPallets <= MaxListedFloorPallets))
        .Add("placements", JsonArray(plan->Floor.Placed,
                                     [](const FloorPallet& p) {
                                         // Each floor pallet is written at its X and Y with its
                                         // extent along each axis. The listed flag beside the
                                         // array compares FloorPallets with MaxListedFloorPallets.
                                         return JsonPlacement(p.X, p.Y, p.AlongX, p.AlongY);
                                     }))
        .Add("lines", JsonStrings(plan->Lines))
        .Text();
}

} // namespace

// Members follow the request schema's order. The bundle has its own three-sided object, the pallet
// reuses Sides and the overhang allowances use AlongSides.
std::string RequestJson(const CalculationRequest& request,
                        const std::optional<VehicleChoice>& vehicle, bool advice) {
    const LoadRequest& q = request.Load;
    const std::optional<std::int64_t>& bundlesInOrder = request.BundlesInOrder;
    return JsonObject()
        .Add("bundle", JsonObject()
                           .Add("lengthMm", JsonNumber(q.BundleLength))
                           .Add("widthMm", JsonNumber(q.BundleWidth))
                           .Add("heightMm", JsonNumber(q.BundleHeight))
                           .Text())
        .Add("pallet", Sides(q.PalletLength, q.PalletWidth))
        .Add("maxHeightMm", JsonNumber(q.MaxHeight))
        .Add("heightIncludesPallet", JsonBool(q.HeightIncludesPallet))
        .Add("maxOverhang", AlongSides(q.LengthOverhang, q.WidthOverhang))
        .Add("bundlesInOrder", bundlesInOrder ? JsonInteger(*bundlesInOrder) : JsonNull)
        .Add("box", Box(request.Box))
        .Add("colour", HexColour(request.Typed.DrawingColour))
        .Add("textOnPicture", JsonBool(request.Typed.AddText))
        .Add("weights", WeightInputsJson(request.Weights))
        .Add("vehicle", VehicleInputsJson(vehicle))
        .Add("advice", JsonBool(advice))
        .Text();
}

void PrintJson(const Calculation& result, bool advice, std::ostream& out) {
    const LoadPlan& plan = result.Plan;
    // Advice appears only when it was both asked for and computed. Otherwise bestLayer,
    // overhangAdvice and adviceLines are all null, while the weight members are written either
    // way.
    const LayerAdvice* shownAdvice = advice && result.Advice ? &*result.Advice : nullptr;
    // loadHeightMm is recomputed from the requested bundle height and the layer count through
    // LoadedPalletHeight.
    const std::string json =
        JsonObject()
            .Add("inputs", Inputs(result, advice))
            .Add("palletTurned", JsonBool(plan.Turned))
            .Add("pallet", Sides(plan.PalletLength, plan.PalletWidth))
            .Add("overhang", AlongSides(plan.LengthOverhang, plan.WidthOverhang))
            .Add("footprint", Sides(plan.RowSide, plan.SplitSide))
            .Add("bundlesPerLayer", JsonInteger(plan.LayerCount))
            .Add("layers", JsonInteger(plan.Layers))
            .Add("bundlesPerPallet", JsonInteger(plan.Total))
            .Add("boxesPerPallet", result.Boxes ? JsonInteger(result.Boxes->PerPallet) : JsonNull)
            .Add("outerSize", JsonObject()
                                  .Add("lengthMm", JsonNumber(result.Outer.LengthMm))
                                  .Add("widthMm", JsonNumber(result.Outer.WidthMm))
                                  .Add("heightMm", JsonNumber(result.Outer.HeightMm))
                                  .Text())
            .Add("twoBlockLayer", TwoBlockLayerJson(result))
            .Add("stackHeightMm", JsonNumber(plan.StackHeight))
            .Add("loadHeightMm",
                 JsonNumber(LoadedPalletHeight(result.Request.Load.BundleHeight, plan.Layers)))
            .Add("order", Order(result))
            .Add("textLines", JsonStrings(result.TextBlock))
            .Add("bestLayer", shownAdvice ? BestLayerJson(*shownAdvice) : JsonNull)
            .Add("overhangAdvice", shownAdvice ? OverhangAdviceJson(*shownAdvice) : JsonNull)
            .Add("adviceLines", shownAdvice ? JsonStrings(result.AdviceLines) : JsonNull)
            .Add("weights", WeightsJson(result.Weights))
            .Add("weightLines", JsonStrings(result.WeightLines))
            .Add("trucks", TrucksJson(result.Vehicles))
            .Text();
    // JsonString escapes newlines and the builders add no line breaks, so the document stays on
    // one line, ended by a single newline.
    out << json << "\n";
}
