/*
 * Lays out and draws the top-view layer plans: one frame per layer, side by side, then a legend
 * row and caption lines below. LayOutPlan fixes a text height in plan millimetres, each layer's
 * horizontal shift and the extent holding everything. FitLayerPlan enlarges that text until it
 * reaches a device size and records the smallest bundle number worth writing. FitPlanView maps the
 * extent into a device box, and DrawLayerPlan draws through PlanPen, which converts millimetres to
 * pixels. DrawLayerPlan reads shifts, caption row and number threshold from the layout, so layout
 * must come first.
 */
#include "loaddraw/drawlayerplan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ordinary text is this fraction of the longest side of a layer: large enough to read on a
// printed page, small enough to leave the plan the room.
constexpr double FontShare = 1.0 / 30;
// A floor on the text height whatever the layer's size, applied in LayOutPlan.
constexpr std::int64_t SmallestFontMm = 8;
// A rough width of one character as a share of the text height, for laying out rows of text
// before any surface measures them; DejaVu Sans stays below it for digits and Cyrillic.
constexpr double CharacterWidth = 0.62;
// Numbers smaller than this many pixels could not be read: a plan of tiny bundles goes without.
constexpr int SmallestNumberPixels = 5;

// Length runs along x and Width along y, as every rectangle here reads them.
std::int64_t Right(const PlanRect& r) {
    return r.X + r.Length;
}
std::int64_t Bottom(const PlanRect& r) {
    return r.Y + r.Width;
}

// The bounding box of both rectangles, each side measured from the smaller corner.
PlanRect Union(const PlanRect& a, const PlanRect& b) {
    const std::int64_t x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
    return {x, y, std::max(Right(a), Right(b)) - x, std::max(Bottom(a), Bottom(b)) - y};
}

// Everything of one layer that has a size: the pallet, the envelope and the footprint.
PlanRect Outline(const LayerPlan& layer) {
    // Without bundles the footprint is ignored, so an empty layer's footprint cannot widen the
    // frame.
    PlanRect outline = Union(layer.Pallet, layer.Envelope);
    if (layer.Count > 0)
        outline = Union(outline, layer.Footprint);
    return outline;
}

// Counts UTF-8 code points by skipping continuation bytes (top bits 10). A two-byte Cyrillic
// letter counts once, so the width estimate is per letter, not per byte.
std::int64_t Characters(const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Example: height 10 and "1200" give ceil(0.62 · 10 · 4) = ceil(24.8) = 25 mm.
std::int64_t TextWidthMm(const std::string& text, double height) {
    return static_cast<std::int64_t>(std::ceil(CharacterWidth * height * Characters(text)));
}

// Room around a layer's outline for the title and the dimension lines, in heights of the text.
constexpr double LeftRoom = 4, TopRoom = 5.6, RightRoom = 1.8, BottomRoom = 1.8;
// Legend row and each caption line, in text heights; LayOutPlan adds 0.6 more under them.
constexpr double LegendRow = 1.8, CaptionRow = 1.4;

// Rounds to nearest, halves away from zero.
std::int64_t Round(double mm) {
    return static_cast<std::int64_t>(std::llround(mm));
}

// The height of the number of bundle `index` (from 0): as large as the bundle holds it, up to a
// little under the ordinary text.
double NumberHeight(const PlanRect& bundle, std::size_t index, double font) {
    // The last bound keeps the number's estimated width within 85% of the bundle's length.
    // Example: a 400 x 300 bundle numbered 10 at font 40 gives min(32, 135, 274) = 32.
    const double length = static_cast<double>(bundle.Length),
                 width = static_cast<double>(bundle.Width);
    const double digits = static_cast<double>(std::to_string(index + 1).size());
    return std::min(
        {0.8 * font, 0.45 * std::min(length, width), 0.85 * length / (CharacterWidth * digits)});
}

// A distance given in text heights, rounded to whole millimetres.
std::int64_t Mm(double fonts, std::int64_t font) {
    return Round(fonts * static_cast<double>(font));
}

} // namespace

// The text height follows the longest side of any layer's outline. Example: a longest side of 1200
// gives 40 mm, and anything below 8 is raised to 8.
PlanLayout LayOutPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts) {
    std::int64_t longest = 0;
    for (const LayerPlan& layer : layers) {
        const PlanRect outline = Outline(layer);
        longest = std::max({longest, outline.Length, outline.Width});
    }
    return LayOutPlan(layers, texts, Round(static_cast<double>(longest) * FontShare));
}

PlanLayout LayOutPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts,
                      std::int64_t fontMm) {
    PlanLayout layout;
    // The font actually used is stored in the layout, so drawing and fitting read the same value.
    const std::int64_t f = layout.FontMm = std::max(SmallestFontMm, fontMm);

    std::int64_t top = 0, bottom = 0, right = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PlanRect outline = Outline(layers[i]);
        const std::int64_t left = outline.X - Mm(LeftRoom, f);
        // Each frame after the first is moved so its left edge, title room included, starts one
        // text height after the previous frame's right edge. Example, f 40, two outlines from 0 to
        // 1200: the first ends at 1272; the second gets shift 1472, so its frame starts at 1312.
        const std::int64_t shift = i == 0 ? 0 : right + f - left;
        layout.LayerLeft.push_back(shift);
        right = shift + Right(outline) + Mm(RightRoom, f);
        const std::int64_t layerTop = outline.Y - Mm(TopRoom, f);
        const std::int64_t layerBottom = Bottom(outline) + Mm(BottomRoom, f);
        top = i == 0 ? layerTop : std::min(top, layerTop);
        bottom = i == 0 ? layerBottom : std::max(bottom, layerBottom);
    }
    // The unshifted left edge of the first frame; with no layers the extent starts at 0.
    const std::int64_t left = layers.empty() ? 0 : Outline(layers.front()).X - Mm(LeftRoom, f);

    // The legend's row and the caption may be wider than the plans.
    std::int64_t widest =
        TextWidthMm(texts.LengthwiseLegend, f) + TextWidthMm(texts.TurnedLegend, f) + Mm(7, f);
    // Seven text heights match what DrawLayerPlan uses: per legend 1.6 swatch, 0.4 gap and 1.5
    // spacing.
    for (const std::string& line : texts.Caption)
        widest = std::max(widest, TextWidthMm(line, f) + Mm(2, f));
    // A title longer than its frame pushes the right edge out, plus one text height.
    for (std::size_t i = 0; i < texts.Titles.size() && i < layers.size(); ++i)
        right = std::max(right, layout.LayerLeft[i] + Outline(layers[i]).X - Mm(LeftRoom, f) +
                                    TextWidthMm(texts.Titles[i], f) + f);
    right = std::max(right, left + widest);

    // The legend starts at the lowest frame's bottom, below every layer.
    layout.CaptionTop = bottom;
    bottom += Mm(LegendRow + CaptionRow * static_cast<double>(texts.Caption.size()) + 0.6, f);
    // A margin all round, so no text touches the edge of the picture.
    const std::int64_t margin = Mm(0.5, f);
    layout.Extent = {left - margin, top - margin, right - left + 2 * margin,
                     bottom - top + 2 * margin};
    return layout;
}

// The device size of the smallest text, SmallestPlanTextShare of the ordinary height, at the scale
// the extent fits width x height; 0 when the extent or box is empty.
double SmallestPlanText(const PlanLayout& layout, int width, int height) {
    return SmallestPlanTextShare * static_cast<double>(layout.FontMm) *
           FitPlanView(layout.Extent, 0, 0, width, height).Scale;
}

double SmallestBundleNumberMm(const std::vector<LayerPlan>& layers, const PlanLayout& layout) {
    // Infinity when there are no bundles at all.
    double smallest = std::numeric_limits<double>::infinity();
    for (const LayerPlan& layer : layers)
        for (std::size_t i = 0; i < layer.Bundles.size(); ++i)
            smallest = std::min(smallest, NumberHeight(layer.Bundles[i].Rect, i,
                                                       static_cast<double>(layout.FontMm)));
    return smallest;
}

PlanLayout FitLayerPlan(const std::vector<LayerPlan>& layers, const PlanTexts& texts, int width,
                        int height, double smallestText) {
    PlanLayout layout = LayOutPlan(layers, texts);
    // A non-positive or NaN target, or an empty box, leaves the plain layout unfitted.
    if (width <= 0 || height <= 0 || !(smallestText > 0))
        return layout;
    std::int64_t shorter = 0;
    for (const LayerPlan& layer : layers)
        shorter = std::max(shorter, std::min(layer.Pallet.Length, layer.Pallet.Width));
    // The text may grow to the larger of the current font and a tenth of the widest pallet's
    // shorter side.
    const double largest = std::max(static_cast<double>(layout.FontMm), shorter / 10.0);
    // Larger text widens the margins, which shrinks the scale: the text on the device grows
    // towards a bound the box sets, so a few rounds settle it, or show it cannot be reached.
    for (int round = 0; round < 8; ++round) {
        const double text = SmallestPlanText(layout, width, height);
        if (text >= smallestText || static_cast<double>(layout.FontMm) >= largest || !(text > 0))
            break;
        // A larger font also widens the margins and so shrinks the scale; the extra 2% helps the
        // next round reach the target. Example: font 40 at 6 device units against a target of 9
        // asks for 40 · 1.5 · 1.02 ≈ 61.
        const double wanted = static_cast<double>(layout.FontMm) * smallestText / text * 1.02;
        layout = LayOutPlan(layers, texts, Round(std::min(wanted, largest)));
    }
    // The device threshold turned into millimetres at the final scale; a scale of 0 makes it
    // infinite, so no number is written.
    layout.SmallestNumberMm = smallestText / FitPlanView(layout.Extent, 0, 0, width, height).Scale;
    return layout;
}

// Scales the extent to fit the box keeping its proportions and centres it on the other axis; an
// empty extent or box gives the default view.
PlanView FitPlanView(const PlanRect& extent, int left, int top, int width, int height) {
    PlanView view;
    if (extent.Length <= 0 || extent.Width <= 0 || width <= 0 || height <= 0)
        return view;
    view.Scale = std::min(static_cast<double>(width) / static_cast<double>(extent.Length),
                          static_cast<double>(height) / static_cast<double>(extent.Width));
    // The first term centres the scaled extent; the second puts its corner, not the plan's origin,
    // at that place.
    view.OriginX = left + (width - view.Scale * static_cast<double>(extent.Length)) / 2 -
                   view.Scale * static_cast<double>(extent.X);
    view.OriginY = top + (height - view.Scale * static_cast<double>(extent.Width)) / 2 -
                   view.Scale * static_cast<double>(extent.Y);
    return view;
}

namespace {

// One layer's frame on the device.
class PlanPen {
  public:
    PlanPen(Canvas& canvas, const PlanView& view, std::int64_t shift, std::int64_t font)
        : canvas_(canvas), view_(view), shift_(shift), font_(font) {}

    // Only x takes the layer's shift; all layers share one y.
    int X(double mm) const { return Device(view_.OriginX + view_.Scale * (mm + shift_)); }
    int Y(double mm) const { return Device(view_.OriginY + view_.Scale * mm); }
    PixelPoint At(double x, double y) const { return {X(x), Y(y)}; }
    int Pixels(double mm) const { return Device(view_.Scale * mm); }
    double Font(double share = 1) const { return share * static_cast<double>(font_); }

    void Rect(const PlanRect& r, ShapeKind kind) {
        canvas_.Rectangle(X(static_cast<double>(r.X)), Y(static_cast<double>(r.Y)),
                          X(static_cast<double>(Right(r))), Y(static_cast<double>(Bottom(r))),
                          kind);
    }
    void Outline(const PlanRect& r, bool dashed) {
        const double x1 = static_cast<double>(r.X), y1 = static_cast<double>(r.Y);
        const double x2 = static_cast<double>(Right(r)), y2 = static_cast<double>(Bottom(r));
        canvas_.Line(At(x1, y1), At(x2, y1), dashed);
        canvas_.Line(At(x2, y1), At(x2, y2), dashed);
        canvas_.Line(At(x2, y2), At(x1, y2), dashed);
        canvas_.Line(At(x1, y2), At(x1, y1), dashed);
    }
    void Text(double x, double y, const std::string& text, double height, TextAnchor anchor,
              bool turned = false, bool opaque = false) {
        const int pixels = Pixels(height);
        if (pixels < 1 || text.empty())
            return;
        // A label under one device pixel, or with no text, is skipped.
        canvas_.Label(X(x), Y(y), text, LabelStyle{pixels, anchor, turned, opaque});
    }
    // A dimension line between two points on one axis with ticks at its ends and the distance
    // written beside it, outward of the plan.
    void Dimension(double from, double to, double at, bool alongX) {
        // Ticks reach 0.35 text heights either side of the line; the distance is written 0.6
        // heights outward, toward smaller y or x, at 0.9 heights.
        const double tick = Font(0.35);
        const std::string value = std::to_string(Round(to - from));
        if (alongX) {
            canvas_.Line(At(from, at), At(to, at), false);
            canvas_.Line(At(from, at - tick), At(from, at + tick), false);
            canvas_.Line(At(to, at - tick), At(to, at + tick), false);
            Text((from + to) / 2, at - Font(0.6), value, Font(0.9), TextAnchor::Centre);
        } else {
            canvas_.Line(At(at, from), At(at, to), false);
            canvas_.Line(At(at - tick, from), At(at + tick, from), false);
            canvas_.Line(At(at - tick, to), At(at + tick, to), false);
            // The vertical line's distance is written turned, beside the line.
            Text(at - Font(0.6), (from + to) / 2, value, Font(0.9), TextAnchor::Centre, true);
        }
    }

  private:
    static int Device(double value) {
        // Clamped to ±2^30 so the conversion to int cannot overflow on huge scales or coordinates.
        return static_cast<int>(std::clamp(std::lround(value), -(1L << 30), 1L << 30));
    }

    Canvas& canvas_;
    const PlanView& view_;
    std::int64_t shift_;
    std::int64_t font_;
};

void DrawBundles(Canvas& canvas, PlanPen& pen, const LayerPlan& layer, const PlanTexts& texts,
                 double smallestNumber) {
    if (layer.Bundles.empty()) {
        // A layer counted but given no bundle rectangles gets the TooManyBundles text, opaque, at
        // its footprint's centre.
        if (layer.Count > 0)
            pen.Text(static_cast<double>(layer.Footprint.X) + layer.Footprint.Length / 2.0,
                     static_cast<double>(layer.Footprint.Y) + layer.Footprint.Width / 2.0,
                     texts.TooManyBundles, pen.Font(), TextAnchor::Centre, false, true);
        return;
    }
    for (const PlanBundle& b : layer.Bundles) {
        canvas.SetBrushColour(b.Turned ? PlanTurnedColour : PlanLengthwiseColour);
        pen.Rect(b.Rect, ShapeKind::Bundle);
    }
    // The numbers after every bundle, so none is covered.
    for (std::size_t i = 0; i < layer.Bundles.size(); ++i) {
        const PlanRect& r = layer.Bundles[i].Rect;
        const std::string number = std::to_string(i + 1);
        const double length = static_cast<double>(r.Length), width = static_cast<double>(r.Width);
        const double height = NumberHeight(r, i, pen.Font());
        // The first number too small in pixels or below the fitted threshold ends the numbering of
        // this layer, later bundles included.
        if (pen.Pixels(height) < SmallestNumberPixels || height < smallestNumber)
            return;
        pen.Text(static_cast<double>(r.X) + length / 2, static_cast<double>(r.Y) + width / 2,
                 number, height, TextAnchor::Centre);
    }
}

// What the load does at one side: overhangs the pallet's edge by `overhang` mm, or stays that
// far inside it when negative, which an operator reads better as an inset than as a minus.
std::string SideText(std::int64_t overhang, const PlanTexts& texts) {
    // Example: -20 gives InsetPrefix followed by 20; 15 gives OverhangPrefix followed by 15.
    return overhang < 0 ? texts.InsetPrefix + std::to_string(-overhang)
                        : texts.OverhangPrefix + std::to_string(overhang);
}

void DrawLayer(Canvas& canvas, PlanPen& pen, const LayerPlan& layer, const std::string& title,
               const PlanTexts& texts, double smallestNumber) {
    const PlanRect outline = Outline(layer);
    const double left = static_cast<double>(outline.X), top = static_cast<double>(outline.Y);
    const double right = static_cast<double>(Right(outline));
    const double bottom = static_cast<double>(Bottom(outline));
    // Lines are a sixteenth of the text height on the device, never under one pixel.
    const int lineWidth = std::max(1, pen.Pixels(pen.Font(1.0 / 16)));

    // The title sits at the frame's corner, in the room LayOutPlan left above and left of the
    // outline.
    pen.Text(left - pen.Font(LeftRoom), top - pen.Font(TopRoom), title, pen.Font(),
             TextAnchor::TopLeft);

    canvas.SetPenColour(clBlack);
    canvas.SetPenWidth(lineWidth);
    canvas.SetBrushColour(PlanPalletColour);
    canvas.SetBrushSolid();
    pen.Rect(layer.Pallet, ShapeKind::Plain);
    // Bundles are drawn over the filled pallet, and the envelope and footprint outlines over both,
    // so the outlines stay visible.
    DrawBundles(canvas, pen, layer, texts, smallestNumber);

    canvas.SetPenColour(MakeColour(90, 90, 90));
    pen.Outline(layer.Envelope, true);
    if (layer.Count > 0) {
        canvas.SetPenColour(MakeColour(200, 30, 30));
        pen.Outline(layer.Footprint, false);
    }

    canvas.SetPenColour(clBlack);
    canvas.SetPenWidth(std::max(1, lineWidth / 2));
    const PlanRect& p = layer.Pallet;
    const PlanRect& f = layer.Footprint;
    // The footprint's sides, where they differ from the pallet's.
    if (layer.Count > 0 && f.Length != p.Length)
        pen.Dimension(static_cast<double>(f.X), static_cast<double>(Right(f)), top - pen.Font(1.6),
                      true);
    if (layer.Count > 0 && f.Width != p.Width)
        pen.Dimension(static_cast<double>(f.Y), static_cast<double>(Bottom(f)),
                      left - pen.Font(1.6), false);
    // The pallet's lines run from 0, as the overhang texts below measure from x = 0 and y = 0.
    pen.Dimension(0, static_cast<double>(p.Length), top - pen.Font(3.2), true);
    pen.Dimension(0, static_cast<double>(p.Width), left - pen.Font(3.2), false);
    if (layer.Count == 0)
        return;

    const double small = pen.Font(0.75);
    const double middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    // Overhang at each side: above, -f.Y; below, the footprint's bottom past the pallet's width;
    // left and right likewise, those two turned. Example: f.Y = -15 reads as an overhang of 15.
    pen.Text(middleX, top - pen.Font(0.55), SideText(-f.Y, texts), small, TextAnchor::Centre);
    pen.Text(middleX, bottom + pen.Font(0.7), SideText(Bottom(f) - p.Width, texts), small,
             TextAnchor::Centre);
    pen.Text(left - pen.Font(0.55), middleY, SideText(-f.X, texts), small, TextAnchor::Centre,
             true);
    pen.Text(right + pen.Font(0.7), middleY, SideText(Right(f) - p.Length, texts), small,
             TextAnchor::Centre, true);
}

} // namespace

void DrawLayerPlan(Canvas& canvas, const std::vector<LayerPlan>& layers, const PlanTexts& texts,
                   const PlanLayout& layout, const PlanView& view) {
    // Layers beyond the layout's shifts are not drawn; a missing title is empty and so skipped by
    // Text.
    for (std::size_t i = 0; i < layers.size() && i < layout.LayerLeft.size(); ++i) {
        PlanPen pen(canvas, view, layout.LayerLeft[i], layout.FontMm);
        DrawLayer(canvas, pen, layers[i], i < texts.Titles.size() ? texts.Titles[i] : "", texts,
                  layout.SmallestNumberMm);
    }

    PlanPen pen(canvas, view, 0, layout.FontMm);
    // Half a text height in from the extent, inside the margin LayOutPlan added.
    const double left = static_cast<double>(layout.Extent.X) + pen.Font(0.5);
    const double row = static_cast<double>(layout.CaptionTop) + pen.Font(0.3);
    const double swatch = pen.Font(1.6);
    canvas.SetPenColour(clBlack);
    canvas.SetPenWidth(1);
    double x = left;
    for (const auto& [shade, legend] : {std::pair{PlanLengthwiseColour, &texts.LengthwiseLegend},
                                        std::pair{PlanTurnedColour, &texts.TurnedLegend}}) {
        canvas.SetBrushColour(shade);
        pen.Rect({Round(x), Round(row), Round(swatch), Round(pen.Font())}, ShapeKind::Plain);
        pen.Text(x + swatch + pen.Font(0.4), row, *legend, pen.Font(), TextAnchor::TopLeft);
        // The advance uses the same width estimate as the layout, so the legend stays within the
        // reserved width.
        x += swatch + pen.Font(0.4) + static_cast<double>(TextWidthMm(*legend, pen.Font())) +
             pen.Font(1.5);
    }
    // Caption lines start one legend row below the legend and stand 1.4 heights apart.
    for (std::size_t i = 0; i < texts.Caption.size(); ++i)
        pen.Text(left, row + pen.Font(LegendRow + CaptionRow * static_cast<double>(i)),
                 texts.Caption[i], pen.Font(), TextAnchor::TopLeft);
}

std::pair<int, int> FittedPixels(const PlanRect& extent, int width, int height) {
    // Never above 1, so the plan is shrunk to the box but never enlarged; sides below 1 count as 1
    // to avoid dividing by zero.
    const double scale = std::min(
        {1.0,
         static_cast<double>(width) / static_cast<double>(std::max<std::int64_t>(1, extent.Length)),
         static_cast<double>(height) /
             static_cast<double>(std::max<std::int64_t>(1, extent.Width))});
    // Example: a 3000 x 1500 extent in a 1000 x 1000 box gives scale 1/3 and 1000 x 500 pixels;
    // neither side is ever under 1.
    return {std::max(1, static_cast<int>(std::lround(scale * static_cast<double>(extent.Length)))),
            std::max(1, static_cast<int>(std::lround(scale * static_cast<double>(extent.Width))))};
}
