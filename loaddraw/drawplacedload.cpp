/*
 * Draws a placed load: first the pallet picture, then the layer stacked as many whole times as
 * BundleHeight fits into StackHeight.
 */
#include "loaddraw/drawplacedload.h"

#include "loaddraw/drawload.h"
#include "render/fperror.h"

#include <cmath>

void DrawPlacedLoad(SceneState& state, Canvas& canvas, const std::vector<LayerBox>& layer,
                    double RowSide, double SplitSide, double StackHeight, double BundleHeight,
                    std::int64_t AreaWidth, std::int64_t AreaHeight) {
    DrawPendingPallet(state, canvas, RowSide, SplitSide, StackHeight, BundleHeight, AreaWidth,
                      AreaHeight);

    const Extended H = BundleHeight;
    // The count is truncated, so a part layer is not drawn: StackHeight 1000 and BundleHeight 300
    // give 3 layers.
    DrawStackedLayers(state, canvas, layer, Ext::Trunc(Fp::Divide(StackHeight, H)), H);
}
