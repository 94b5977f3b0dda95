/*
 * Writes SVG markup into body_ for each Canvas call, and Document wraps body_ in the XML header,
 * an svg element sized in sizeUnit_ with a viewBox, and a white background. Runs of polygons share
 * a <g> group keyed by pen width. OpenPolygonGroup opens the group, and any other element closes
 * it first so it lands outside the group. Text goes through XmlEscape, which replaces malformed
 * UTF-8 and drops characters XML forbids. Opaque text gets a flood filter written once per brush
 * colour, at the first place that colour is needed.
 */
#include "canvas/svgcanvas.h"

#include "canvas/picturefont.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

// Written by hand rather than through printf: two colours go with every polygon, and a picture
// of a full pallet has tens of thousands of them.
std::string HexColour(Colour colour) {
    // Each channel becomes two hex digits, high nibble first: a channel of 200 (0xC8) writes 'c'
    // then '8'.
    constexpr char Digits[] = "0123456789abcdef";
    std::string text = "#000000";
    const int channels[] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
    for (std::size_t i = 0; i < 3; ++i) {
        text[1 + 2 * i] = Digits[(channels[i] >> 4) & 0xF];
        text[2 + 2 * i] = Digits[channels[i] & 0xF];
    }
    return text;
}

// A whole number appended in decimal, as std::to_string writes it.
void AppendNumber(std::string& out, int value) {
    // Sixteen characters hold any int's decimal text, which is at most 11 characters with the
    // sign, so the result always fits.
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is malformed (bad lead
// byte, missing continuation, overlong form, surrogate or beyond U+10FFFF).
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i, unsigned& codePoint) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length;
    unsigned minimum;
    // The lead byte fixes the length and how many payload bits it carries: 110xxxxx starts 2
    // bytes, 1110xxxx 3, 11110xxx 4. A continuation byte, or anything from 0xF8 up, returns 0.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// These are XML 1.0's allowed characters: tab, line feed, carriage return, and everything from
// 0x20 except U+FFFE and U+FFFF. Surrogates never get here because the decoder already rejected
// them.
bool AllowedInXml(unsigned codePoint) {
    return codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD ||
           (codePoint >= 0x20 && codePoint != 0xFFFE && codePoint != 0xFFFF);
}

} // namespace

std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned codePoint = 0;
        const std::size_t length = Utf8SequenceLength(text, i, codePoint);
        // A malformed sequence costs one byte and one U+FFFD, and decoding starts again at the
        // next byte, so a bad 3-byte run gives up to three replacements.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (codePoint) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        // Allowed characters are copied as their original bytes. Control characters XML forbids
        // are dropped without a replacement.
        default:
            if (AllowedInXml(codePoint))
                out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

// This constructor puts the viewBox origin at 0, 0. Only this one sets visibleOnly_.
SvgCanvas::SvgCanvas(int width, int height, bool visibleOnly) : SvgCanvas(0, 0, width, height) {
    visibleOnly_ = visibleOnly;
}

SvgCanvas::SvgCanvas(int left, int top, int width, int height)
    : left_(left), top_(top), width_(width), height_(height) {
    // A zero or negative size throws std::invalid_argument, so the viewBox always has an area.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("picture size must be positive");
}

void SvgCanvas::OpenPolygonGroup() {
    // groupPenWidth_ is -1 when no group is open. An open group with the current width is reused,
    // so consecutive polygons share one translate and one stroke-width.
    if (groupPenWidth_ == PenWidth())
        return;
    ClosePolygonGroup();
    // A width of 0 draws the thinnest line there is, one pixel, as on the raster picture.
    const int strokeWidth = PenWidth() < 1 ? 1 : PenWidth();
    body_ += "<g transform=\"translate(0.5 0.5)\" stroke-width=\"" + std::to_string(strokeWidth) +
             "\">\n";
    groupPenWidth_ = PenWidth();
}

void SvgCanvas::ClosePolygonGroup() {
    // With no group open there is nothing to close.
    if (groupPenWidth_ < 0)
        return;
    body_ += "</g>\n";
    groupPenWidth_ = -1;
}

void SvgCanvas::FillRect(int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom)
        return;
    // The rectangle must sit outside any polygon group. Its width and height are computed in long
    // long so right - left cannot overflow an int.
    ClosePolygonGroup();
    const long long width = static_cast<long long>(right) - left;
    const long long height = static_cast<long long>(bottom) - top;
    body_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
             std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
             HexColour(BrushColour()) + "\"/>\n";
}

void SvgCanvas::Polygon(const Quad& points) {
    OpenPolygonGroup();
    body_ += "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            body_ += ' ';
        AppendNumber(body_, points[i].X);
        body_ += ',';
        AppendNumber(body_, points[i].Y);
    }
    body_ += "\" fill=\"";
    body_ += HexColour(BrushColour());
    body_ += "\" stroke=\"";
    body_ += HexColour(PenColour());
    body_ += "\"/>\n";
}

std::string SvgCanvas::BackgroundFilter() {
    // SVG has no text background of its own; a filter floods the text's box with the brush
    // colour and lays the glyphs over it. One filter per colour.
    const std::string colour = HexColour(BrushColour());
    const std::string filterId = "background" + colour.substr(1);
    // The set is keyed by the colour's low 24 bits, the same bits the hex text shows, so a brush
    // written #ffcc00 always gets id backgroundffcc00. Its filter element goes into the body
    // before the first text that uses it.
    if (backgroundFilters_.insert(BrushColour() & 0xFFFFFF).second) {
        body_ += "<filter id=\"" + filterId +
                 "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"><feFlood flood-color=\"" + colour +
                 "\"/><feComposite in=\"SourceGraphic\"/></filter>\n";
    }
    return filterId;
}

void SvgCanvas::TextOut(int x, int y, const std::string& text) {
    ClosePolygonGroup();
    const std::string filterId = BackgroundFilter();
    // The y is moved down by PictureFontAscent because SVG places text by its baseline, while this
    // call's y is moved by that amount.
    body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" +
             std::to_string(static_cast<long long>(y) + PictureFontAscent) + "\" filter=\"url(#" +
             filterId + ")\" xml:space=\"preserve\">" + XmlEscape(text) + "</text>\n";
}

void SvgCanvas::Rectangle(int left, int top, int right, int bottom, ShapeKind kind) {
    ClosePolygonGroup();
    const long long width = static_cast<long long>(right) - left;
    const long long height = static_cast<long long>(bottom) - top;
    // Only Bundle, Pallet and FreePlace shapes get a class, which PlanSvgDocument's readers look
    // for. Any other kind gets none.
    const char* shapeClass = kind == ShapeKind::Bundle      ? " class=\"bundle\""
                             : kind == ShapeKind::Pallet    ? " class=\"pallet\""
                             : kind == ShapeKind::FreePlace ? " class=\"free-place\""
                                                            : "";
    body_ += std::string("<rect") + shapeClass + " x=\"" + std::to_string(left) + "\" y=\"" +
             std::to_string(top) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
             std::to_string(height) + "\" fill=\"" + HexColour(BrushColour()) + "\" stroke=\"" +
             HexColour(PenColour()) + "\" stroke-width=\"" +
             std::to_string(std::max(1, PenWidth())) + "\"/>\n";
}

void SvgCanvas::Line(PixelPoint from, PixelPoint to, bool dashed) {
    ClosePolygonGroup();
    // A pen narrower than 1 draws at 1. The dashes scale with the width: width 2 gives "8,6".
    const int width = std::max(1, PenWidth());
    body_ += "<line x1=\"" + std::to_string(from.X) + "\" y1=\"" + std::to_string(from.Y) +
             "\" x2=\"" + std::to_string(to.X) + "\" y2=\"" + std::to_string(to.Y) +
             "\" stroke=\"" + HexColour(PenColour()) + "\" stroke-width=\"" +
             std::to_string(width) + "\"" +
             (dashed ? " stroke-dasharray=\"" + std::to_string(4 * width) + "," +
                           std::to_string(3 * width) + "\""
                     : std::string()) +
             "/>\n";
}

void SvgCanvas::Label(int x, int y, const std::string& text, const LabelStyle& style) {
    ClosePolygonGroup();
    // Turned labels are always centred on their point and rotated -90 degrees about it. Other
    // labels hang below y, starting at x.
    const bool centred = style.Turned || style.Anchor == TextAnchor::Centre;
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    std::string element = "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                          "\" font-size=\"" + std::to_string(style.Height) + "\"";
    element += centred ? " text-anchor=\"middle\" dominant-baseline=\"central\""
                       : " dominant-baseline=\"text-before-edge\"";
    if (style.Turned)
        element += " transform=\"rotate(-90 " + at + ")\"";
    if (style.Opaque)
        element += " filter=\"url(#" + BackgroundFilter() + ")\"";
    body_ += element + " xml:space=\"preserve\">" + XmlEscape(text) + "</text>\n";
}

// Closes any open group in the returned text only, leaving the state as it is. Document can
// therefore be called again after more drawing.
std::string SvgCanvas::Document() const {
    const std::string width = std::to_string(width_), height = std::to_string(height_);
    const std::string left = std::to_string(left_), top = std::to_string(top_);
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                           width + sizeUnit_ + "\" height=\"" + height + sizeUnit_ +
                           "\" viewBox=\"" + left + " " + top + " " + width + " " + height +
                           "\" shape-rendering=\"crispEdges\" font-family=\"" +
                           std::string(PictureFontFamily) + ", sans-serif\" font-size=\"" +
                           std::to_string(PictureFontPixelSize) + "px\">\n";
    // The white background covers exactly the viewBox and comes before the body, so everything
    // drawn lies over it.
    document += "<rect x=\"" + left + "\" y=\"" + top + "\" width=\"" + width + "\" height=\"" +
                height + "\" fill=\"#ffffff\"/>\n";
    document += body_;
    if (groupPenWidth_ >= 0)
        document += "</g>\n";
    document += "</svg>\n";
    return document;
}
