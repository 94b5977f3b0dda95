#include "loaddraw/drawconsolidated.h"

#include "loaddraw/drawpallet.h"
#include "loaddraw/stackedlayers.h"
#include "planning/loadplan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

void DrawStackedBoxes(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                      double HeightMm, std::vector<StackedBox> boxes, std::int64_t AreaWidth,
                      std::int64_t AreaHeight) {
    // The whole load as one "layer": the envelope then ends at the load's top, with no gap.
    const double height = std::max(1.0, std::ceil(HeightMm));
    const Colour pen = canvas.PenColour();
    DrawPallet(state, canvas, PalletLength, PalletWidth, height, height, AreaWidth, AreaHeight);
    if (static_cast<std::int64_t>(boxes.size()) > MaxPictureBundles)
        throw PictureTooLargeError();
    // Painted from below and from the back: a box comes after every box under it and every box
    // of its layer behind it at smaller x or y, which the corners' order gives for layers of
    // rows and blocks.
    std::stable_sort(boxes.begin(), boxes.end(), [](const StackedBox& a, const StackedBox& b) {
        return std::tie(a.BottomMm, a.X1, a.Y1) < std::tie(b.BottomMm, b.X1, b.Y1);
    });
    // z grows downwards from the load's top, the deck at `height`.
    const auto z = [height](double above) {
        return static_cast<std::int32_t>(std::trunc(height - above));
    };
    for (const StackedBox& box : boxes) {
        canvas.SetPenColour(box.Fill);
        DrawBox(state, box.X1, box.Y1, z(box.TopMm), box.X2, box.Y2, z(box.BottomMm), canvas);
    }
    canvas.SetPenColour(pen);
}

void DrawSegmentsSide(Canvas& canvas, int left, int top, int width, int height, double PalletLength,
                      const std::vector<SideSegment>& segments) {
    // The pallet under the stacks at its real height; the names take the right third.
    constexpr double DeckMm = PalletHeightMm;
    double widest = PalletLength, total = DeckMm;
    for (const SideSegment& s : segments) {
        widest = std::max(widest, s.LengthMm);
        total += s.HeightMm;
    }
    const int drawing = width * 2 / 3;
    if (drawing <= 0 || height <= 0 || widest <= 0)
        return;
    const double scale = std::min(drawing / widest, height / total);
    const auto px = [scale](double mm) { return static_cast<int>(std::lround(mm * scale)); };
    const int middle = left + drawing / 2;
    int bottom = top + height;
    const Colour pen = canvas.PenColour(), brush = canvas.BrushColour();
    canvas.SetPenColour(clBlack);
    canvas.SetBrushColour(MakeColour(236, 224, 200));
    canvas.Rectangle(middle - px(PalletLength) / 2, bottom - px(DeckMm),
                     middle + px(PalletLength) / 2, bottom, ShapeKind::Pallet);
    bottom -= px(DeckMm);
    LabelStyle style;
    style.Height = std::clamp(height / 14, 9, 48);
    style.Anchor = TextAnchor::TopLeft;
    for (const SideSegment& s : segments) {
        const int up = std::max(1, px(s.HeightMm));
        canvas.SetBrushColour(s.Fill);
        canvas.Rectangle(middle - px(s.LengthMm) / 2, bottom - up, middle + px(s.LengthMm) / 2,
                         bottom, ShapeKind::Bundle);
        canvas.Label(left + drawing + style.Height / 2, bottom - up / 2 - style.Height / 2, s.Name,
                     style);
        bottom -= up;
    }
    canvas.SetPenColour(pen);
    canvas.SetBrushColour(brush);
}
