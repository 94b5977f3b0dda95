#include "loaddraw/drawpallet.h"

#include "render/fperror.h"

#include <cmath>
#include <functional>

namespace {

// Both lie just above one fifth and four fifths, so a length divisible by five gives its fifth
// exactly (1210 gives 242 and 968).
constexpr Extended OneFifth = STOWLY_EXTENDED_CONSTANT(0.2L, false, 0xCCCCCCCCCCCCCCCDull, -66);
constexpr Extended FourFifths = STOWLY_EXTENDED_CONSTANT(0.8L, false, 0xCCCCCCCCCCCCCCCDull, -64);

// Clears the area and fits the view to the pallet and its envelope StackHeight high.
void OpenPicture(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                 double StackHeight, std::int64_t AreaWidth, std::int64_t AreaHeight) {
    state.RotationCentre = ScenePoint{0, 0, 0};
    const auto areaWidth = static_cast<std::int32_t>(AreaWidth);
    const auto areaHeight = static_cast<std::int32_t>(AreaHeight);
    canvas.SetBrushColour(clWhite);
    canvas.SetBrushSolid();
    canvas.FillRect(0, 0, areaWidth, areaHeight);
    FitProjection(state, areaWidth, areaHeight, 0, 0, 0, PalletLength, PalletWidth, StackHeight);
}

// The pallet's seven boxes, the envelope rising the gap above the load's top at z = 0. The gap is
// worked out after the sides, so a fault in either is raised where it always was.
void DrawPalletBoxes(const SceneState& state, Canvas& canvas, double PalletLength,
                     double PalletWidth, double StackHeight,
                     const std::function<Extended()>& gapAboveLoad) {
    const Extended length = PalletLength, width = PalletWidth, stack = StackHeight;
    const std::int32_t lx = Fp::TruncToInt32(length), wy = Fp::TruncToInt32(width);
    const std::int32_t l2 = Fp::TruncToInt32(OneFifth * length),
                       l8 = Fp::TruncToInt32(FourFifths * length);
    const std::int32_t w2 = Fp::TruncToInt32(OneFifth * width),
                       w8 = Fp::TruncToInt32(FourFifths * width);
    const Extended hz = Ext::Trunc(stack);
    const Extended topGap = gapAboveLoad();
    const std::int32_t deckLevel = Fp::TruncToInt32(hz - topGap);
    const std::int32_t palletBase =
        Fp::TruncToInt32(hz + Ext::NearbyInt(Extended(state.PalletHeight)) - topGap);
    const std::int32_t envelopeTop = Fp::TruncToInt32(-topGap);

    // Every first corner is the larger one, so the pallet pieces and the envelope show the faces
    // turned toward the origin; the panels on the near sides are flat, and the envelope's floor,
    // drawn last, covers whatever of the pallet lies behind the deck.
    DrawBox(state, lx, wy, palletBase, 0, w8, deckLevel, canvas);
    DrawBox(state, lx, wy, palletBase, l2, w2, deckLevel, canvas);
    DrawBox(state, lx, wy, palletBase, lx, w8, deckLevel, canvas);
    DrawBox(state, lx, wy, palletBase, l8, wy, deckLevel, canvas);
    DrawBox(state, lx, w2, palletBase, lx, 0, deckLevel, canvas);
    DrawBox(state, l2, wy, palletBase, 0, wy, deckLevel, canvas);
    DrawBox(state, lx, wy, deckLevel, 0, 0, envelopeTop, canvas);
}

} // namespace

void DrawPallet(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                double StackHeight, double BundleHeight, std::int64_t AreaWidth,
                std::int64_t AreaHeight) {
    OpenPicture(state, canvas, PalletLength, PalletWidth, StackHeight, AreaWidth, AreaHeight);
    // The height left above the last whole layer, where the envelope rises above the load.
    DrawPalletBoxes(state, canvas, PalletLength, PalletWidth, StackHeight, [&] {
        const Extended stack = StackHeight;
        return Ext::NearbyInt(stack - Ext::Trunc(Fp::Divide(stack, BundleHeight)) * BundleHeight);
    });
}

void DrawPalletUnder(SceneState& state, Canvas& canvas, double PalletLength, double PalletWidth,
                     double StackHeight, Extended LoadHeight, std::int64_t AreaWidth,
                     std::int64_t AreaHeight) {
    OpenPicture(state, canvas, PalletLength, PalletWidth, StackHeight, AreaWidth, AreaHeight);
    DrawPalletBoxes(state, canvas, PalletLength, PalletWidth, StackHeight,
                    [&] { return Ext::NearbyInt(Extended(StackHeight) - LoadHeight); });
}
