/*
 * Writes a PalletPattern as the CSV or JSON a palletiser's software imports, and reads the origin
 * and layer names the command line gives. Both writers walk pattern.Stack.Bundles in its order and
 * place each bundle by its corner or centre through Position. Numbers go through FormatGeneral
 * with a point whatever the locale. Each FromName parser loops over the enum's values and compares
 * against the matching Name function, so any name a file writes reads back as the same value.
 */
#include "sheets/patterntext.h"

#include "numbers/numbertext.h"

#include <cstdint>

namespace {

std::string Number(double value) {
    // Always a point as the separator, whatever the user's setting, since machines read these
    // files.
    return FormatGeneral(value, '.');
}

std::string Whole(std::int64_t value) {
    return std::to_string(value);
}

// Tells the JSON header how the even layers differ from the odd ones; None falls through to
// "same".
const char* EvenLayersName(MirrorAxis axis) {
    switch (axis) {
    case MirrorAxis::AcrossWidth:
        return "mirrored-across-width";
    case MirrorAxis::AcrossLength:
        return "mirrored-across-length";
    case MirrorAxis::HalfTurn:
        return "turned-half-turn";
    case MirrorAxis::None:
        break;
    }
    return "same";
}

// The bundle's x and y at the origin asked for: a centre lies half the sides in from the corner.
std::pair<double, double> Position(const PlanRect& r, PatternOrigin origin) {
    // Corner keeps the whole-millimetre corner. A bundle at 0,0 measuring 400 by 300 has its
    // centre at 200, 150, and an odd side of 301 gives a half millimetre (150.5), which is why the
    // position is a double.
    if (origin == PatternOrigin::Corner)
        return {static_cast<double>(r.X), static_cast<double>(r.Y)};
    return {static_cast<double>(r.X) + static_cast<double>(r.Length) / 2,
            static_cast<double>(r.Y) + static_cast<double>(r.Width) / 2};
}

// A bundle counts as mirrored only on an even-numbered layer, and only when the stack mirrors its
// even layers at all.
bool Mirrored(const PalletPattern& pattern, const StackedBundle& bundle) {
    return bundle.Layer % 2 == 0 && pattern.Stack.EvenLayers != MirrorAxis::None;
}

} // namespace

const char* PatternOriginName(PatternOrigin origin) {
    return origin == PatternOrigin::Centre ? "centre" : "corner";
}

// The match is exact, letter case included: "Centre" or "center" gives nullopt for the caller to
// report.
std::optional<PatternOrigin> PatternOriginFromName(std::string_view name) {
    for (const PatternOrigin origin : {PatternOrigin::Corner, PatternOrigin::Centre})
        if (name == PatternOriginName(origin))
            return origin;
    return std::nullopt;
}

const char* PatternLayerName(PatternLayer layer) {
    return layer == PatternLayer::Best ? "best" : "two-block";
}

// Same exact match as the origin names; an unknown name gives nullopt.
std::optional<PatternLayer> PatternLayerFromName(std::string_view name) {
    for (const PatternLayer layer : {PatternLayer::TwoBlock, PatternLayer::Best})
        if (name == PatternLayerName(layer))
            return layer;
    return std::nullopt;
}

std::string PatternCsv(const PalletPattern& pattern, PatternOrigin origin) {
    // The origin's name goes into the x and y column headers, so each file says which point its
    // coordinates give.
    const std::string at = PatternOriginName(origin);
    std::string csv = "layer,index,x_" + at + "_mm,y_" + at +
                      "_mm,z_mm,length_mm,width_mm,height_mm,rotation,layer_kind,mirrored\r\n";
    // The layer kind and the bundle height are the same for every row, so they are formatted once
    // outside the loop.
    const std::string kind = PatternLayerName(pattern.Layer);
    const std::string height = Number(pattern.BundleHeight);
    for (const StackedBundle& b : pattern.Stack.Bundles) {
        const auto [x, y] = Position(b.Rect, origin);
        // Rotation is 90 for a turned bundle and 0 otherwise; mirrored is 1 or 0 as Mirrored
        // decides.
        csv += Whole(b.Layer) + "," + Whole(b.Index) + "," + Number(x) + "," + Number(y) + "," +
               Number(b.BottomMm) + "," + Whole(b.Rect.Length) + "," + Whole(b.Rect.Width) + "," +
               height + "," + (b.Turned ? "90" : "0") + "," + kind + "," +
               (Mirrored(pattern, b) ? "1" : "0") + "\r\n";
    }
    return csv;
}

std::string PatternJson(const PalletPattern& pattern, PatternOrigin origin) {
    // Wraps text in quotes without escaping; the only texts passed are the fixed names this file
    // returns.
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    // bundleCount is the number of bundle objects written below, taken from the stack itself.
    std::string json = "{\"origin\": " + quoted(PatternOriginName(origin)) +
                       ", \"layerKind\": " + quoted(PatternLayerName(pattern.Layer)) +
                       ", \"alternating\": " + flag(pattern.Alternating) +
                       ", \"evenLayers\": " + quoted(EvenLayersName(pattern.Stack.EvenLayers)) +
                       ", \"pallet\": {\"lengthMm\": " + Whole(pattern.Pallet.Length) +
                       ", \"widthMm\": " + Whole(pattern.Pallet.Width) +
                       ", \"turned\": " + flag(pattern.PalletTurned) + "}" +
                       ", \"bundle\": {\"lengthMm\": " + Whole(pattern.BundleLength) +
                       ", \"widthMm\": " + Whole(pattern.BundleWidth) +
                       ", \"heightMm\": " + Number(pattern.BundleHeight) + "}" +
                       ", \"layers\": " + Whole(pattern.Layers) +
                       ", \"bundlesPerLayer\": " + Whole(pattern.PerLayer) + ", \"bundleCount\": " +
                       Whole(static_cast<std::int64_t>(pattern.Stack.Bundles.size())) +
                       ", \"bundles\": [";
    const std::string height = Number(pattern.BundleHeight);
    // first keeps the comma off the first element so the array stays valid JSON; an empty stack
    // writes "[\n]}".
    bool first = true;
    for (const StackedBundle& b : pattern.Stack.Bundles) {
        const auto [x, y] = Position(b.Rect, origin);
        // Each bundle's object leaves out the layer kind and the mirroring, which the header's
        // layerKind and evenLayers give once.
        json += std::string(first ? "\n" : ",\n") + "  {\"layer\": " + Whole(b.Layer) +
                ", \"index\": " + Whole(b.Index) + ", \"xMm\": " + Number(x) +
                ", \"yMm\": " + Number(y) + ", \"zMm\": " + Number(b.BottomMm) +
                ", \"lengthMm\": " + Whole(b.Rect.Length) +
                ", \"widthMm\": " + Whole(b.Rect.Width) + ", \"heightMm\": " + height +
                ", \"rotation\": " + (b.Turned ? "90" : "0") + "}";
        first = false;
    }
    return json + "\n]}\n";
}
