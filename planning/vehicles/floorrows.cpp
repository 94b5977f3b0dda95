#include "planning/vehicles/floorrows.h"

#include <algorithm>
#include <tuple>

namespace {

// Weighing every arrangement takes a step for each floor length an arrangement can end at and
// each stretch that could follow it; a made-up floor of tens of thousands of pallets would take
// past this many, and gets rows instead.
constexpr std::int64_t MostSteps = 40'000'000;
// The lengths are kept one a millimetre; past this the rows alone are counted.
constexpr std::int64_t LongestSearched = 2'000'000;

// Rows alone, lengthwise ones and then crosswise ones: for a given number of lengthwise rows,
// every crosswise row that still fits only adds pallets.
RowPlan RowsAlone(std::int64_t floorLength, std::int64_t floorWidth, std::int64_t palletLength,
                  std::int64_t palletWidth, PalletTurns turns) {
    RowPlan best;
    const FloorRow along{RowKind::Lengthwise, floorWidth / palletWidth, palletLength};
    const FloorRow across{RowKind::Crosswise, floorWidth / palletLength, palletWidth};
    // A square pallet stands the same either way: its rows are all lengthwise.
    const bool crosswiseDiffers =
        palletLength != palletWidth && across.Pallets > 0 && turns != PalletTurns::LengthwiseOnly;
    const bool lengthwise = turns != PalletTurns::CrosswiseOnly || palletLength == palletWidth;
    const std::int64_t mostAlong = lengthwise && along.Pallets > 0 ? floorLength / along.Depth : 0;
    std::int64_t bestAlong = 0, bestAcross = 0;
    bool found = false;
    for (std::int64_t a = 0; a <= mostAlong; ++a) {
        const std::int64_t left = floorLength - a * along.Depth;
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
    return best;
}

// The stretches of lanes worth weighing: for each number of lengthwise lanes, as many crosswise
// lanes as the width leaves room for (fewer never holds more), and every depth at which one of
// the lanes takes one more pallet. Lanes of one kind only are rows one behind another, and a
// stretch shallower than a pallet's length holds nothing a row does not.
std::vector<FloorRow> LaneStretches(std::int64_t floorLength, std::int64_t floorWidth,
                                    std::int64_t palletLength, std::int64_t palletWidth) {
    std::vector<FloorRow> stretches;
    std::vector<std::int64_t> depths;
    const std::int64_t deeper = std::max(palletLength, palletWidth);
    for (std::int64_t d = palletLength; d <= floorLength; d += palletLength)
        if (d >= deeper)
            depths.push_back(d);
    for (std::int64_t d = palletWidth; d <= floorLength; d += palletWidth)
        if (d >= deeper)
            depths.push_back(d);
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    for (std::int64_t along = 1; along * palletWidth + palletLength <= floorWidth; ++along) {
        const std::int64_t across = (floorWidth - along * palletWidth) / palletLength;
        for (const std::int64_t depth : depths) {
            const std::int64_t perAlong = depth / palletLength, perAcross = depth / palletWidth;
            stretches.push_back({RowKind::Lanes, along * perAlong + across * perAcross, depth,
                                 along, perAlong, across, perAcross});
        }
    }
    return stretches;
}

// How an arrangement ranks, better first: more pallets, fewer stretches, more lengthwise rows.
// Each is a sum over the stretches, so the best arrangement ending at a length ends the best
// one of the length before its last stretch.
struct Score {
    std::int64_t Pallets = 0, Stretches = 0, LengthwiseRows = 0;
    auto Rank() const { return std::tuple(Pallets, -Stretches, LengthwiseRows); }
};

Score Plus(Score score, const FloorRow& stretch) {
    score.Pallets += stretch.Pallets;
    ++score.Stretches;
    score.LengthwiseRows += stretch.Kind == RowKind::Lengthwise ? 1 : 0;
    return score;
}

int LoadingRank(RowKind kind) {
    switch (kind) {
    case RowKind::Lanes:
        return 0;
    case RowKind::Lengthwise:
        return 1;
    case RowKind::Crosswise:
        break;
    }
    return 2;
}

} // namespace

RowPlan BestRows(std::int64_t floorLength, std::int64_t floorWidth, std::int64_t palletLength,
                 std::int64_t palletWidth, PalletTurns turns) {
    if (floorLength <= 0 || floorWidth <= 0 || palletLength <= 0 || palletWidth <= 0)
        return {};
    const bool turnedDiffers = palletLength != palletWidth && turns == PalletTurns::Both;
    const bool lanesFit = turnedDiffers && palletLength + palletWidth <= floorWidth &&
                          std::max(palletLength, palletWidth) <= floorLength;
    if (!lanesFit) {
        RowPlan rows = RowsAlone(floorLength, floorWidth, palletLength, palletWidth, turns);
        if (rows.Pallets == 0)
            rows = {};
        return rows;
    }

    // Lengths an arrangement can end at: sums of pallet lengths and widths.
    std::int64_t lengths = 0;
    if (floorLength <= LongestSearched) {
        std::vector<char> ends(static_cast<std::size_t>(floorLength + 1), 0);
        ends[0] = 1;
        for (std::int64_t x = 0; x <= floorLength; ++x) {
            if (x >= palletLength && ends[x - palletLength])
                ends[x] = 1;
            if (x >= palletWidth && ends[x - palletWidth])
                ends[x] = 1;
            lengths += ends[x];
        }
    }
    const std::int64_t lanesPerDepth = (floorWidth - palletLength) / palletWidth;
    const std::int64_t depths = floorLength / palletLength + floorLength / palletWidth;
    const std::int64_t most = MostSteps / std::max<std::int64_t>(lengths, 1);
    if (floorLength > LongestSearched || lanesPerDepth > most || depths > most ||
        lanesPerDepth * depths + 2 > most) {
        RowPlan rows = RowsAlone(floorLength, floorWidth, palletLength, palletWidth, turns);
        rows.Proven = false;
        return rows;
    }

    std::vector<FloorRow> stretches;
    if (floorWidth / palletWidth > 0 && palletLength <= floorLength)
        stretches.push_back({RowKind::Lengthwise, floorWidth / palletWidth, palletLength});
    if (floorWidth / palletLength > 0 && palletWidth <= floorLength)
        stretches.push_back({RowKind::Crosswise, floorWidth / palletLength, palletWidth});
    const std::vector<FloorRow> lanes =
        LaneStretches(floorLength, floorWidth, palletLength, palletWidth);
    stretches.insert(stretches.end(), lanes.begin(), lanes.end());

    // The best arrangement ending exactly at each length, and the stretch it ends with.
    const auto size = static_cast<std::size_t>(floorLength + 1);
    std::vector<Score> best(size);
    std::vector<std::int32_t> last(size, -1);
    std::vector<char> reached(size, 0);
    reached[0] = 1;
    for (std::int64_t x = 0; x <= floorLength; ++x) {
        if (!reached[x])
            continue;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            const std::int64_t to = x + stretches[i].Depth;
            if (to > floorLength)
                continue;
            const Score score = Plus(best[x], stretches[i]);
            if (!reached[to] || score.Rank() > best[to].Rank()) {
                reached[to] = 1;
                best[to] = score;
                last[to] = static_cast<std::int32_t>(i);
            }
        }
    }
    std::int64_t end = 0;
    for (std::int64_t x = 1; x <= floorLength; ++x)
        if (reached[x] &&
            std::tuple(best[x].Pallets, -x, -best[x].Stretches, best[x].LengthwiseRows) >
                std::tuple(best[end].Pallets, -end, -best[end].Stretches, best[end].LengthwiseRows))
            end = x;

    RowPlan plan;
    plan.Pallets = best[end].Pallets;
    plan.LengthUsed = end;
    for (std::int64_t x = end; x > 0; x -= stretches[last[x]].Depth)
        plan.Rows.push_back(stretches[last[x]]);
    std::stable_sort(plan.Rows.begin(), plan.Rows.end(), [](const FloorRow& a, const FloorRow& b) {
        return LoadingRank(a.Kind) < LoadingRank(b.Kind);
    });
    return plan;
}
