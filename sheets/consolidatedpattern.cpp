/*
 * Turns consolidated pallets into one CSV that lists them bundle by bundle. StackSegments walks a
 * pallet's segments from the bottom up. It expands each segment's full layers and its part layer
 * into bundles, numbering the layers through the whole pallet and tracking each bundle's height
 * from the pallet top. ConsolidatedPatternCsv calls it once per pallet and writes one row per
 * bundle.
 */
#include "sheets/consolidatedpattern.h"

#include "numbers/numbertext.h"

namespace {

// Text holding a comma, quote or line break is wrapped in quotes with inner quotes doubled, so a"b
// becomes "a""b"; other text passes unchanged.
std::string Quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

std::vector<SegmentBundle> StackSegments(const std::vector<PatternSegment>& segments) {
    std::vector<SegmentBundle> bundles;
    // Layer and base are not reset per segment, so layer numbers and heights run on through the
    // whole pallet.
    std::int64_t layer = 0;
    double base = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const PatternSegment& segment = segments[s];
        // A part layer adds one layer: 3 full layers and 2 part bundles give 4 layers.
        const std::int64_t layers = segment.FullLayers + (segment.PartialBundles > 0 ? 1 : 0);
        for (std::int64_t k = 0; k < layers; ++k) {
            ++layer;
            // The part layer is the first bundles of the layer in placing order, as a
            // palletiser stops mid-layer.
            const std::size_t count =
                k < segment.FullLayers ? segment.Layer.size()
                                       : std::min(segment.Layer.size(),
                                                  static_cast<std::size_t>(segment.PartialBundles));
            for (std::size_t b = 0; b < count; ++b)
                bundles.push_back({s, layer, static_cast<std::int64_t>(b) + 1, segment.Layer[b],
                                   base + static_cast<double>(k) * segment.BundleHeight,
                                   segment.BundleHeight});
        }
        // Base rises even when Layer is empty and no bundle was listed, so later segments keep
        // their height: 4 layers of 250 mm lift the next segment by 1000 mm.
        base += static_cast<double>(layers) * segment.BundleHeight;
    }
    return bundles;
}

std::string ConsolidatedPatternCsv(const std::vector<ConsolidatedPatternPallet>& pallets,
                                   PatternOrigin origin) {
    const std::string at = PatternOriginName(origin);
    std::string csv = "pallet,layer,index,line,order,code,x_" + at + "_mm,y_" + at +
                      "_mm,z_mm,length_mm,width_mm,height_mm,rotation\r\n";
    const auto number = [](double value) { return FormatGeneral(value, '.'); };
    for (const ConsolidatedPatternPallet& pallet : pallets)
        for (const SegmentBundle& b : StackSegments(pallet.Segments)) {
            const PatternSegment& segment = pallet.Segments[b.Segment];
            const PlanRect& r = b.Bundle.Rect;
            double x = static_cast<double>(r.X), y = static_cast<double>(r.Y);
            // Centre origin moves to the bundle's middle: X 0 and Length 600 give x 300.
            if (origin == PatternOrigin::Centre) {
                x += static_cast<double>(r.Length) / 2;
                y += static_cast<double>(r.Width) / 2;
            }
            csv += std::to_string(pallet.Number) + "," + std::to_string(b.Layer) + "," +
                   std::to_string(b.Index) + "," + std::to_string(segment.Line) + "," +
                   Quoted(segment.Order) + "," + Quoted(segment.Code) + "," + number(x) + "," +
                   number(y) + "," + number(b.BottomMm) + "," + std::to_string(r.Length) + "," +
                   std::to_string(r.Width) + "," + number(b.HeightMm) + "," +
                   (b.Bundle.Turned ? "90" : "0") + "\r\n";
        }
    return csv;
}
