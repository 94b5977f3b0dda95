/*
 * Plans one pallet load. The workload check runs first and refuses oversized inputs. The pallet is
 * then counted both ways round, and the orientation with the strictly larger total is kept. Each
 * overhang is trimmed one millimetre at a time for as long as the total stays the same, and the
 * final layer and layer count come from the trimmed sides. Small helpers split an order across
 * pallets and give the loaded height.
 */
#include "planning/loadplan.h"

#include "planning/rectop.h"
#include "planning/wholecount.h"

#include <algorithm>
#include <cmath>

namespace {

// Evaluations of one split candidate that a calculation may spend: about a second of work.
constexpr double EvaluationBudget = 1e8;

// Bundles on a full pallet whose layer is rowSide x splitSide: the best two-block layer's count
// times the layers the stack height takes.
std::int64_t TotalFor(double rowSide, double splitSide, double stackHeight,
                      const LoadRequest& request) {
    const TwoBlockLayer layer =
        BestTwoBlockLayer(rowSide, splitSide, request.BundleLength, request.BundleWidth);
    return CountProduct(layer.Count, LayersInStack(stackHeight, request.BundleHeight));
}

// Walks v = overhang, overhang - 1, ... down to 0 and stops at the first v whose total differs;
// the overhang kept is the last one that still gave the reference total.
template <typename TotalAt>
std::int32_t TrimOverhang(std::int32_t overhang, std::int64_t reference, TotalAt totalAt) {
    if (overhang <= 0)
        return overhang;
    // Starts at the overhang itself, whose total is the reference, so the first value tested
    // normally matches. The walk stops at the first millimetre that changes the total.
    for (std::int64_t v = overhang; v >= 0; --v) {
        if (totalAt(static_cast<double>(v)) != reference)
            return static_cast<std::int32_t>(v + 1);
    }
    // Every value down to zero kept the total, so no overhang is needed.
    return 0;
}

void CheckWorkload(const LoadRequest& request) {
    // Estimates the work before any count is made: one split candidate per bundle width along the
    // longer grown side, times the counts to be made. That is three fixed counts plus one per
    // millimetre of overhang trimmed. A euro pallet with overhangs of 50 and 30 and 100 mm bundles
    // gives 1250/100 + 1 = 13.5 candidates times 83 calls, about 1120.
    const double widest =
        std::max(std::fabs(request.PalletLength) + std::fabs(request.LengthOverhang),
                 std::fabs(request.PalletWidth) + std::fabs(request.WidthOverhang));
    const double candidates = std::fabs(widest / request.BundleWidth) + 1;
    const double calls =
        3.0 + std::max(0, request.LengthOverhang) + std::max(0, request.WidthOverhang);
    // Written as a negated <= so that a NaN product (zero sides over a zero bundle width) is
    // refused as well as an infinite one.
    if (!(candidates * calls <= EvaluationBudget))
        throw PlanTooLargeError("sizes too large to plan");
}

} // namespace

LoadPlan PlanLoad(const LoadRequest& request) {
    CheckWorkload(request);
    LoadPlan plan;
    // With the pallet counted in the height, its 150 mm come off: a 2000 mm allowance leaves 1850
    // mm for bundles.
    plan.StackHeight = request.MaxHeight - PalletHeightMm * (request.HeightIncludesPallet ? 1 : 0);

    double length = request.PalletLength, width = request.PalletWidth;
    std::int32_t lengthOverhang = request.LengthOverhang, widthOverhang = request.WidthOverhang;
    const std::int64_t first =
        TotalFor(length + lengthOverhang, width + widthOverhang, plan.StackHeight, request);
    const std::int64_t turned =
        TotalFor(width + widthOverhang, length + lengthOverhang, plan.StackHeight, request);
    std::int64_t reference = first;
    // Only a strictly larger total turns the pallet; on a tie the sides stay as entered.
    if (turned > first) {
        plan.Turned = true;
        std::swap(length, width);
        std::swap(lengthOverhang, widthOverhang);
        reference = turned;
    }

    // The length overhang is trimmed with the width overhang still at its full value, then the
    // width overhang with the length one already trimmed. The reference total holds at each step,
    // so both trimmed values together still give it.
    lengthOverhang = TrimOverhang(lengthOverhang, reference, [&](double v) {
        return TotalFor(length + v, width + widthOverhang, plan.StackHeight, request);
    });
    widthOverhang = TrimOverhang(widthOverhang, reference, [&](double v) {
        return TotalFor(length + lengthOverhang, width + v, plan.StackHeight, request);
    });

    plan.PalletLength = length;
    plan.PalletWidth = width;
    plan.LengthOverhang = lengthOverhang;
    plan.WidthOverhang = widthOverhang;
    plan.RowSide = length + lengthOverhang;
    plan.SplitSide = width + widthOverhang;
    // Counted once more on the trimmed sides, so the split and count reported are those of the
    // final layer.
    const TwoBlockLayer layer =
        BestTwoBlockLayer(plan.RowSide, plan.SplitSide, request.BundleLength, request.BundleWidth);
    plan.Split = static_cast<double>(layer.Split);
    plan.LayerCount = layer.Count;
    // With nothing on a layer there are no layers either, however high the stack may go; and a
    // maximum height below the pallet's own leaves no room rather than a negative load.
    plan.Layers =
        layer.Count > 0
            ? std::max<std::int64_t>(0, LayersInStack(plan.StackHeight, request.BundleHeight))
            : 0;
    plan.Total = CountProduct(layer.Count, plan.Layers);
    return plan;
}

// Rounds up through double: 250 bundles at 96 a pallet is 2.6, so 3 pallets.
std::int64_t PalletsForOrder(std::int64_t bundles, std::int64_t total) {
    return static_cast<std::int64_t>(
        std::ceil(static_cast<double>(bundles) / static_cast<double>(total)));
}

std::int64_t BundlesOnLastPallet(std::int64_t bundles, std::int64_t total) {
    // 250 at 96 leaves 58 on the last pallet; 192 leaves 0, and the last pallet is then a full one
    // of 96.
    const std::int64_t rest = bundles % total;
    return rest <= 0 ? total : rest;
}

std::int64_t LayersForBundles(std::int64_t bundles, std::int64_t perLayer) {
    // Integer division rounded up: 58 bundles at 24 a layer is 2 full layers plus 1 partial, so 3.
    return bundles / perLayer + (bundles % perLayer > 0 ? 1 : 0);
}

double LoadedPalletHeight(double bundleHeight, std::int64_t layers) {
    // Three layers of 200 mm stand 750 mm high with the pallet.
    return bundleHeight * static_cast<double>(layers) + PalletHeightMm;
}
