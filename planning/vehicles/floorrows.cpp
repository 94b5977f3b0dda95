#include "planning/vehicles/floorrows.h"

#include <tuple>

RowPlan BestRows(std::int64_t floorLength, std::int64_t floorWidth, std::int64_t palletLength,
                 std::int64_t palletWidth) {
    RowPlan best;
    if (floorLength <= 0 || floorWidth <= 0 || palletLength <= 0 || palletWidth <= 0)
        return best;
    const FloorRow along{RowKind::Lengthwise, floorWidth / palletWidth, palletLength};
    const FloorRow across{RowKind::Crosswise, floorWidth / palletLength, palletWidth};
    // A square pallet stands the same either way: its rows are all lengthwise.
    const bool crosswiseDiffers = palletLength != palletWidth && across.Pallets > 0;
    const std::int64_t mostAlong = along.Pallets > 0 ? floorLength / along.Depth : 0;

    std::int64_t bestAlong = 0, bestAcross = 0;
    bool found = false;
    for (std::int64_t a = 0; a <= mostAlong; ++a) {
        const std::int64_t left = floorLength - a * along.Depth;
        // For a given number of lengthwise rows, every crosswise row that still fits only adds
        // pallets.
        const std::int64_t b = crosswiseDiffers ? left / across.Depth : 0;
        const std::int64_t pallets = a * along.Pallets + b * across.Pallets;
        const std::int64_t used = a * along.Depth + b * across.Depth;
        const auto rank = std::tuple(pallets, -used, -(a + b), a);
        if (!found || rank > std::tuple(best.Pallets, -best.LengthUsed, -(bestAlong + bestAcross),
                                        bestAlong)) {
            found = true;
            best.Pallets = pallets;
            best.LengthUsed = used;
            bestAlong = a;
            bestAcross = b;
        }
    }
    best.Rows.assign(static_cast<std::size_t>(bestAlong), along);
    best.Rows.insert(best.Rows.end(), static_cast<std::size_t>(bestAcross), across);
    if (best.Pallets == 0) {
        best.Rows.clear();
        best.LengthUsed = 0;
    }
    return best;
}
