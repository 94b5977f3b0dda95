/*
 * Draws a consolidated pallet in two views. DrawStackedSegments walks the segments from the top
 * down to give each its starting z and to sum the load's height. It then draws the pallet and
 * counts the bundles every segment would paint, refusing an oversized picture before any bundle.
 * Only then does it paint the segments bottom first in their own colours and restore the pen.
 * DrawSegmentsSide scales the deck and the stacks into the left two thirds of a rectangle, names
 * each stack to its right, and restores pen and brush.
 */
#include "loaddraw/drawconsolidated.h"

#include "loaddraw/drawpallet.h"
#include "loaddraw/paintingorder.h"
#include "loaddraw/stackedlayers.h"
#include "planning/loadplan.h"
#include "render/fperror.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// A segment as the picture stacks it: its layer and part layer back to front, and the z at which
// each begins.
struct PlacedSegment {
    // Both lists are already in painting order, so the drawing loop only hands them on.
    std::vector<LayerBox> Whole, Part;
    std::int64_t FullLayers = 0;
    Extended Height = 0;
    std::int32_t PartTop = 0, WholeTop = 0;
};

// The bundles the picture paints: every one for an operation list, those that can be seen for a
// picture (see DrawStackedLayers).
Extended PaintedBundles(const SceneState& state, const Canvas& canvas,
                        const std::vector<LayerBox>& layer, Extended layers, Extended height) {
    // A count below 1 also covers NaN, since the comparison is then false.
    if (layer.empty() || !(layers >= 1))
        return 0;
    // An operation list keeps every polygon, so every bundle of every layer counts.
    if (canvas.KeepsEveryPolygon())
        return layers * layer.size();
    // An oversized layer is not searched for visible faces: its size alone already exceeds the
    // limit and makes the total refused.
    if (layer.size() > static_cast<std::size_t>(MaxPictureBundles))
        return Extended(layer.size());
    return VisibleBundleCount(VisibleFaces(layer, CoverDepth(state, layer, height)), layers);
}

} // namespace

void DrawStackedSegments(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                         double StackHeight, const std::vector<StackedSegment>& segments,
                         std::int64_t AreaWidth, std::int64_t AreaHeight) {
    // From the top down, as the single load counts its layers.
    std::vector<PlacedSegment> placed(segments.size());
    Extended loadHeight = 0;
    std::int32_t z = 0;
    bool unlisted = false;
    // The top segment is last in the list. Example: bottom A with 2 whole layers 100 high, top B
    // with 1 whole layer and 3 part bundles 50 high. B gets PartTop 0 and WholeTop 50; A gets
    // PartTop and WholeTop 100, ending at z 300. The load height is 300.
    for (std::size_t k = segments.size(); k-- > 0;) {
        const StackedSegment& segment = segments[k];
        PlacedSegment& p = placed[k];
        p.FullLayers = std::max<std::int64_t>(0, segment.FullLayers);
        p.Height = segment.BundleHeight;
        const std::int64_t part = std::max<std::int64_t>(0, segment.PartBundles);
        // Bundles without a listed layer could not be drawn; this is only noted here so the
        // refusal comes after the pallet.
        unlisted = unlisted || (segment.Layer.empty() && (p.FullLayers > 0 || part > 0));
        p.PartTop = z;
        if (part > 0)
            z = Fp::TruncToInt32(Extended(z) + Ext::Trunc(p.Height));
        p.WholeTop = z;
        z = Fp::TruncToInt32(Extended(z) + Ext::Trunc(p.FullLayers * p.Height));
        loadHeight += (p.FullLayers + (part > 0 ? 1 : 0)) * p.Height;
    }

    // The envelope grows to the load's height, rounded up, only when the load is taller than
    // StackHeight.
    const double envelope =
        loadHeight > StackHeight ? Ext::ToDouble(Ext::Ceil(loadHeight)) : StackHeight;
    DrawPalletUnder(state, canvas, PalletLength, PalletWidth, envelope, loadHeight, AreaWidth,
                    AreaHeight);
    // Cleared before the refusal below, so it is reset even when no bundle follows.
    state.PalletPending = 0;
    if (unlisted)
        throw PictureTooLargeError();

    Extended painted = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const StackedSegment& segment = segments[k];
        PlacedSegment& p = placed[k];
        // Checked before BackToFront, so an oversized layer is never sorted.
        if (segment.Layer.size() > static_cast<std::size_t>(MaxPictureBundles))
            throw PictureTooLargeError();
        p.Whole = BackToFront(segment.Layer);
        // The part layer is the first PartBundles of the placement order, clamped to 0..size, and
        // then sorted back to front on its own.
        const auto part = static_cast<std::size_t>(std::clamp<std::int64_t>(
            segment.PartBundles, 0, static_cast<std::int64_t>(segment.Layer.size())));
        p.Part = BackToFront(
            {segment.Layer.begin(), segment.Layer.begin() + static_cast<std::ptrdiff_t>(part)});
        painted += PaintedBundles(state, canvas, p.Whole, p.FullLayers, p.Height) +
                   PaintedBundles(state, canvas, p.Part, 1, p.Height);
    }
    // The limit applies to the sum over all segments, not to each segment alone.
    if (painted > MaxPictureBundles)
        throw PictureTooLargeError();

    // Bottom first: every box of a segment lies below every box of the segments above it.
    const Colour pen = canvas.PenColour();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const PlacedSegment& p = placed[k];
        // The pen is set only when the colour changes, so equal neighbouring fills add no
        // operation.
        if (canvas.PenColour() != segments[k].Fill)
            canvas.SetPenColour(segments[k].Fill);
        DrawStackedLayers(state, canvas, p.Whole, p.FullLayers, p.Height, p.WholeTop);
        DrawStackedLayers(state, canvas, p.Part, 1, p.Height, p.PartTop);
    }
    if (canvas.PenColour() != pen)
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
    // Integer division: a width of 2 or less leaves no drawing, and the view returns without
    // drawing anything.
    const int drawing = width * 2 / 3;
    if (drawing <= 0 || height <= 0 || widest <= 0)
        return;
    // One scale for both axes, so the widest of the pallet and the stacks fits the width and the
    // deck plus all stacks fit the height.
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
        // A stack rounding to 0 pixels still gets 1, so every named segment shows; the stack can
        // then outgrow the rectangle.
        const int up = std::max(1, px(s.HeightMm));
        canvas.SetBrushColour(s.Fill);
        canvas.Rectangle(middle - px(s.LengthMm) / 2, bottom - up, middle + px(s.LengthMm) / 2,
                         bottom, ShapeKind::Bundle);
        // The name starts half a text height right of the drawing and is centred on the stack's
        // height.
        canvas.Label(left + drawing + style.Height / 2, bottom - up / 2 - style.Height / 2, s.Name,
                     style);
        bottom -= up;
    }
    canvas.SetPenColour(pen);
    canvas.SetBrushColour(brush);
}
