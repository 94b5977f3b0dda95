#include "loaddraw/drawvehicleplan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Text is this share of the longer inner side: a trailer's plan is long and low, and its text
// must still read when the plan is fitted to a page's width.
constexpr double FontShare = 1.0 / 45;
constexpr std::int64_t SmallestFontMm = 8;
// As on the layer plan: a rough width of a character as a share of its height.
constexpr double CharacterWidth = 0.62;
constexpr int SmallestNumberPixels = 5;
constexpr double LeftRoom = 3.6, TopRoom = 5.8, RightRoom = 1.2;
// The walls' names stand in a row under the floor, the legend under them: turned beside a low
// floor, a name as long as "передняя стенка" ran into the dimensions above it and the legend
// below.
constexpr double WallsRow = 0.3, BelowFloor = 2.0;
constexpr double LegendRow = 1.8, CaptionRow = 1.4;

std::int64_t Round(double mm) {
    return static_cast<std::int64_t>(std::llround(mm));
}

double Characters(const std::string& text) {
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

double TextWidth(const std::string& text, double height) {
    return CharacterWidth * height * Characters(text);
}

// The height of the number of pallet `index` (from 0): as large as the pallet holds it, up to a
// little over the ordinary text.
double NumberHeight(const FloorPallet& pallet, std::size_t index, double font) {
    const double length = static_cast<double>(pallet.AlongX),
                 width = static_cast<double>(pallet.AlongY);
    const double digits = static_cast<double>(std::to_string(index + 1).size());
    return std::min(
        {1.2 * font, 0.45 * std::min(length, width), 0.85 * length / (CharacterWidth * digits)});
}

class FloorPen {
  public:
    FloorPen(Canvas& canvas, const PlanView& view, std::int64_t font)
        : canvas_(canvas), view_(view), font_(static_cast<double>(font)) {}

    int X(double mm) const { return Device(view_.OriginX + view_.Scale * mm); }
    int Y(double mm) const { return Device(view_.OriginY + view_.Scale * mm); }
    PixelPoint At(double x, double y) const { return {X(x), Y(y)}; }
    int Pixels(double mm) const { return Device(view_.Scale * mm); }
    double Font(double share = 1) const { return share * font_; }

    void Rect(double x, double y, double length, double width, ShapeKind kind) {
        canvas_.Rectangle(X(x), Y(y), X(x + length), Y(y + width), kind);
    }
    void Text(double x, double y, const std::string& text, double height, TextAnchor anchor,
              bool turned = false) {
        const int pixels = Pixels(height);
        if (pixels < 1 || text.empty())
            return;
        canvas_.Label(X(x), Y(y), text, LabelStyle{pixels, anchor, turned, false});
    }
    // A dimension line with ticks and its length written beside it, outward of the floor; the
    // length is left out where it would not fit between the ticks.
    void Dimension(double from, double to, double at, bool alongX) {
        const double tick = Font(0.35);
        const std::string value = std::to_string(Round(to - from));
        const double height = Font(SmallestTextShare);
        const bool room = TextWidth(value, height) <= (to - from) * 0.95;
        if (alongX) {
            canvas_.Line(At(from, at), At(to, at), false);
            canvas_.Line(At(from, at - tick), At(from, at + tick), false);
            canvas_.Line(At(to, at - tick), At(to, at + tick), false);
            if (room)
                Text((from + to) / 2, at - Font(0.6), value, height, TextAnchor::Centre);
        } else {
            canvas_.Line(At(at, from), At(at, to), false);
            canvas_.Line(At(at - tick, from), At(at + tick, from), false);
            canvas_.Line(At(at - tick, to), At(at + tick, to), false);
            if (room)
                Text(at - Font(0.6), (from + to) / 2, value, height, TextAnchor::Centre, true);
        }
    }

  private:
    static int Device(double value) {
        return static_cast<int>(std::clamp(std::lround(value), -(1L << 30), 1L << 30));
    }

    Canvas& canvas_;
    const PlanView& view_;
    double font_;
};

std::size_t LoadedOf(const VehicleFloorDrawing& d) {
    const std::size_t places = d.Floor.Placed.size();
    if (!d.LoadedPlaces)
        return places;
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(*d.LoadedPlaces, 0, static_cast<std::int64_t>(places)));
}

bool HasFreePlaces(const VehicleFloorDrawing& d) {
    return LoadedOf(d) < d.Floor.Placed.size();
}

void DrawPallets(Canvas& canvas, FloorPen& pen, const VehicleFloorDrawing& d) {
    const FloorPlan& floor = d.Floor;
    if (floor.Placed.empty()) {
        if (floor.Pallets > 0)
            pen.Text(static_cast<double>(d.InnerLength) / 2, static_cast<double>(d.InnerWidth) / 2,
                     d.Texts.TooManyPallets, pen.Font(), TextAnchor::Centre);
        return;
    }
    const std::size_t loaded = LoadedOf(d);
    for (std::size_t i = 0; i < floor.Placed.size(); ++i) {
        const FloorPallet& p = floor.Placed[i];
        const bool free = i >= loaded;
        canvas.SetBrushColour(free       ? FreePlaceColour
                              : p.Turned ? PlanTurnedColour
                                         : PlanLengthwiseColour);
        pen.Rect(static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.AlongX),
                 static_cast<double>(p.AlongY), free ? ShapeKind::FreePlace : ShapeKind::Pallet);
    }
    // The numbers after every pallet, so none is covered; a free place has none.
    for (std::size_t i = 0; i < loaded; ++i) {
        const FloorPallet& p = floor.Placed[i];
        const std::string number = std::to_string(i + 1);
        const double length = static_cast<double>(p.AlongX), width = static_cast<double>(p.AlongY);
        const double height = NumberHeight(p, i, pen.Font());
        if (pen.Pixels(height) < SmallestNumberPixels)
            return;
        pen.Text(static_cast<double>(p.X) + length / 2, static_cast<double>(p.Y) + width / 2,
                 number, height, TextAnchor::Centre);
    }
}

// The legend's swatches with their words: the free place only where there is one.
std::vector<std::pair<Colour, const std::string*>> Legend(const VehicleFloorDrawing& d) {
    std::vector<std::pair<Colour, const std::string*>> legend{
        {PlanLengthwiseColour, &d.Texts.LengthwiseLegend},
        {PlanTurnedColour, &d.Texts.CrosswiseLegend}};
    if (HasFreePlaces(d))
        legend.push_back({FreePlaceColour, &d.Texts.FreeLegend});
    return legend;
}

// Where the doors' name starts: ending at the doors, or after the front wall's name where the
// floor is too short for both.
double DoorsTextLeft(const VehicleFloorDrawing& d, double font) {
    return std::max(static_cast<double>(d.InnerLength) - TextWidth(d.Texts.Doors, font),
                    TextWidth(d.Texts.FrontWall, font) + font);
}

} // namespace

VehicleFloorLayout LayOutVehicleFloor(const VehicleFloorDrawing& d) {
    return LayOutVehicleFloor(
        d, Round(static_cast<double>(std::max(d.InnerLength, d.InnerWidth)) * FontShare));
}

VehicleFloorLayout LayOutVehicleFloor(const VehicleFloorDrawing& d, std::int64_t fontMm,
                                      bool wrap) {
    VehicleFloorLayout layout;
    const std::int64_t f = layout.FontMm = std::max(SmallestFontMm, fontMm);
    const double font = static_cast<double>(f);
    const double left = -LeftRoom * font, top = -TopRoom * font;
    double right = std::max(static_cast<double>(d.InnerLength),
                            DoorsTextLeft(d, font) + TextWidth(d.Texts.Doors, font)) +
                   RightRoom * font;
    const double captionTop = static_cast<double>(d.InnerWidth) + BelowFloor * font;
    // The legend and the caption keep to the floor's width, row by row and line by line, so a
    // long caption does not shrink a short vehicle's plan; a single word wider stays whole.
    const double room = wrap ? right - left : std::numeric_limits<double>::infinity();
    double widest = TextWidth(d.Texts.Title, font) + font;
    double rowWidth = 0;
    for (const auto& [shade, legend] : Legend(d)) {
        const double entry = TextWidth(*legend, font) + 3.5 * font;
        if (layout.LegendRows.empty() || (rowWidth > 0 && rowWidth + entry > room)) {
            layout.LegendRows.push_back(0);
            rowWidth = 0;
        }
        ++layout.LegendRows.back();
        rowWidth += entry;
        widest = std::max(widest, rowWidth);
    }
    for (const std::string& line : d.Texts.Caption) {
        std::string current;
        std::size_t from = 0;
        while (from <= line.size()) {
            const std::size_t space = std::min(line.find(' ', from), line.size());
            const std::string word = line.substr(from, space - from);
            const std::string longer = current.empty() ? word : current + " " + word;
            if (!current.empty() && TextWidth(longer, font) + 2 * font > room) {
                layout.CaptionLines.push_back(current);
                current = word;
            } else {
                current = longer;
            }
            from = space + 1;
        }
        layout.CaptionLines.push_back(current);
    }
    for (const std::string& line : layout.CaptionLines)
        widest = std::max(widest, TextWidth(line, font) + 2 * font);
    right = std::max(right, left + widest);
    const double bottom =
        captionTop + (LegendRow * static_cast<double>(layout.LegendRows.size()) +
                      CaptionRow * static_cast<double>(layout.CaptionLines.size()) + 0.6) *
                         font;
    const double margin = 0.5 * font;
    layout.Extent = {Round(left - margin), Round(top - margin), Round(right - left + 2 * margin),
                     Round(bottom - top + 2 * margin)};
    layout.CaptionTop = Round(captionTop);
    return layout;
}

void DrawVehicleFloor(Canvas& canvas, const VehicleFloorDrawing& d,
                      const VehicleFloorLayout& layout, const PlanView& view) {
    FloorPen pen(canvas, view, layout.FontMm);
    const double length = static_cast<double>(d.InnerLength);
    const double width = static_cast<double>(d.InnerWidth);
    const int lineWidth = std::max(1, pen.Pixels(pen.Font(1.0 / 16)));

    pen.Text(-pen.Font(LeftRoom), -pen.Font(TopRoom), d.Texts.Title, pen.Font(),
             TextAnchor::TopLeft);
    canvas.SetPenColour(clBlack);
    canvas.SetPenWidth(lineWidth);
    canvas.SetBrushColour(VehicleFloorColour);
    canvas.SetBrushSolid();
    pen.Rect(0, 0, length, width, ShapeKind::Plain);
    DrawPallets(canvas, pen, d);

    // The walls that matter to the forklift: the front wall the first row goes against, and
    // the doors the last one goes in through.
    canvas.SetPenWidth(std::max(1, 3 * lineWidth));
    canvas.Line(pen.At(0, 0), pen.At(0, width), false);
    canvas.Line(pen.At(length, 0), pen.At(length, width), true);
    const double small = pen.Font(SmallestTextShare);
    const double wallsRow = width + pen.Font(WallsRow);
    pen.Text(0, wallsRow, d.Texts.FrontWall, small, TextAnchor::TopLeft);
    pen.Text(DoorsTextLeft(d, pen.Font()), wallsRow, d.Texts.Doors, small, TextAnchor::TopLeft);

    canvas.SetPenColour(clBlack);
    canvas.SetPenWidth(std::max(1, lineWidth / 2));
    // Each row's depth, in loading order from the front wall.
    double x = 0;
    for (const FloorRow& row : d.Floor.Rows) {
        const double depth = static_cast<double>(row.Depth);
        pen.Dimension(x, x + depth, -pen.Font(1.6), true);
        x += depth;
    }
    // A floor loaded from the side has no rows: the length it takes stands in their place.
    if (d.Floor.Rows.empty() && d.Floor.Pallets > 0)
        pen.Dimension(0, static_cast<double>(d.Floor.LengthUsed), -pen.Font(1.6), true);
    pen.Dimension(0, length, -pen.Font(3.4), true);
    pen.Dimension(0, width, -pen.Font(2.2), false);

    const double legendLeft = static_cast<double>(layout.Extent.X) + pen.Font(0.5);
    const double row = static_cast<double>(layout.CaptionTop) + pen.Font(0.3);
    const double swatch = pen.Font(1.6);
    canvas.SetPenWidth(1);
    const auto legend = Legend(d);
    std::size_t entry = 0;
    double top = row;
    for (const std::size_t entries : layout.LegendRows) {
        double at = legendLeft;
        for (std::size_t k = 0; k < entries && entry < legend.size(); ++k, ++entry) {
            const auto& [shade, words] = legend[entry];
            canvas.SetBrushColour(shade);
            pen.Rect(at, top, swatch, pen.Font(), ShapeKind::Plain);
            pen.Text(at + swatch + pen.Font(0.4), top, *words, pen.Font(), TextAnchor::TopLeft);
            at += swatch + pen.Font(0.4) + TextWidth(*words, pen.Font()) + pen.Font(1.5);
        }
        top += pen.Font(LegendRow);
    }
    for (std::size_t i = 0; i < layout.CaptionLines.size(); ++i)
        pen.Text(legendLeft, top + pen.Font(CaptionRow * static_cast<double>(i)),
                 layout.CaptionLines[i], pen.Font(), TextAnchor::TopLeft);
}

double SmallestPalletNumberMm(const VehicleFloorDrawing& d, const VehicleFloorLayout& layout) {
    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < LoadedOf(d); ++i)
        smallest = std::min(smallest,
                            NumberHeight(d.Floor.Placed[i], i, static_cast<double>(layout.FontMm)));
    return smallest;
}

VehicleFloorLayout FitVehicleFloor(const VehicleFloorDrawing& d, int width, int height,
                                   double smallestText) {
    VehicleFloorLayout best = LayOutVehicleFloor(d);
    if (width <= 0 || height <= 0 || !(smallestText > 0))
        return best;
    const auto shown = [&](const VehicleFloorLayout& layout) {
        return SmallestTextShare * static_cast<double>(layout.FontMm) *
               FitPlanView(layout.Extent, 0, 0, width, height).Scale;
    };
    const auto scale = [&](const VehicleFloorLayout& layout) {
        return FitPlanView(layout.Extent, 0, 0, width, height).Scale;
    };
    // Larger text widens the margins, which shrinks the scale: the text on the device grows
    // towards a bound the box sets, so a few rounds settle it, or show it cannot be reached.
    // The text never grows past a quarter of the floor's width, where the plan would be more
    // words than floor. A wide box draws the floor larger with the caption broken to its
    // width, a low one with the caption on long lines: both are tried.
    const double largest = std::max(1.0, static_cast<double>(d.InnerWidth) / 4);
    bool first = true;
    for (const bool wrap : {true, false}) {
        VehicleFloorLayout layout = LayOutVehicleFloor(d, best.FontMm, wrap);
        for (int round = 0; round < 8; ++round) {
            const double text = shown(layout);
            if (text >= smallestText || static_cast<double>(layout.FontMm) >= largest)
                break;
            const double wanted = static_cast<double>(layout.FontMm) * smallestText / text * 1.02;
            layout = LayOutVehicleFloor(d, Round(std::min(wanted, largest)), wrap);
        }
        const bool reached = shown(layout) >= smallestText,
                   bestReached = shown(best) >= smallestText;
        if (first || (reached && !bestReached) ||
            (reached == bestReached &&
             (reached ? scale(layout) > scale(best) : shown(layout) > shown(best))))
            best = layout;
        first = false;
    }
    return best;
}
