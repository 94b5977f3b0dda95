#include "planning/vehicles/floorrows.h"
#include "planning/vehicles/vehicleload.h"
#include "planning/vehicles/vehicles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const Vehicle& Named(const char* key) {
    const Vehicle* vehicle = FindVehicle(StandardVehicles(), key);
    EXPECT_NE(vehicle, nullptr) << key;
    return *vehicle;
}

std::int64_t RowsOf(const RowPlan& plan, RowKind kind) {
    return std::count_if(plan.Rows.begin(), plan.Rows.end(),
                         [kind](const FloorRow& row) { return row.Kind == kind; });
}

// Loads whose counts the trade knows, on the named vehicles with their clearance, as a forklift
// sets them down through the doors: rows, or lanes side by side along the floor.
struct KnownLoad {
    const char* Vehicle;
    std::int64_t PalletLength, PalletWidth;
    std::int64_t Pallets, LengthwiseRows, CrosswiseRows, PerLengthwiseRow, PerCrosswiseRow;
    // The one stretch of lanes, when there is one: lanes of each kind and pallets in each.
    std::int64_t LengthwiseLanes = 0, PerLengthwiseLane = 0, CrosswiseLanes = 0,
                 PerCrosswiseLane = 0;
};

class KnownLoads : public ::testing::TestWithParam<KnownLoad> {};

TEST_P(KnownLoads, GiveTheKnownCount) {
    const KnownLoad& k = GetParam();
    const Vehicle& v = Named(k.Vehicle);
    const RowPlan plan =
        BestRows(UsableFloorLength(v), UsableFloorWidth(v), k.PalletLength, k.PalletWidth);
    EXPECT_EQ(plan.Pallets, k.Pallets);
    EXPECT_TRUE(plan.Proven);
    EXPECT_EQ(RowsOf(plan, RowKind::Lengthwise), k.LengthwiseRows);
    EXPECT_EQ(RowsOf(plan, RowKind::Crosswise), k.CrosswiseRows);
    EXPECT_EQ(RowsOf(plan, RowKind::Lanes), k.LengthwiseLanes > 0 ? 1 : 0);
    for (const FloorRow& row : plan.Rows) {
        if (row.Kind == RowKind::Lanes) {
            EXPECT_EQ(row.LengthwiseLanes, k.LengthwiseLanes);
            EXPECT_EQ(row.PerLengthwiseLane, k.PerLengthwiseLane);
            EXPECT_EQ(row.CrosswiseLanes, k.CrosswiseLanes);
            EXPECT_EQ(row.PerCrosswiseLane, k.PerCrosswiseLane);
        } else {
            EXPECT_EQ(row.Pallets,
                      row.Kind == RowKind::Lengthwise ? k.PerLengthwiseRow : k.PerCrosswiseRow);
        }
    }
    // Loading order: the lanes against the front wall, the lengthwise rows, the crosswise ones.
    const auto order = [](RowKind kind) { return kind == RowKind::Lanes ? -1 : int(kind); };
    EXPECT_TRUE(std::is_sorted(
        plan.Rows.begin(), plan.Rows.end(),
        [&](const FloorRow& a, const FloorRow& b) { return order(a.Kind) < order(b.Kind); }));
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, KnownLoads,
    ::testing::Values(
        // 11 rows of three euro pallets: 13.2 m of the 13.55 m the clearance leaves.
        KnownLoad{"trailer", 1200, 800, 33, 11, 0, 3, 0},
        // Two 1200 mm sides fill the 2.48 m width, so every row is crosswise: 13 x 1 m.
        KnownLoad{"trailer", 1200, 1000, 26, 0, 13, 0, 2},
        KnownLoad{"mega", 1200, 800, 33, 11, 0, 3, 0},
        KnownLoad{"mega", 1200, 1000, 26, 0, 13, 0, 2},
        KnownLoad{"swap", 1200, 800, 18, 6, 0, 3, 0},
        // 2330 mm is too narrow for two 1200 mm sides: a lane of lengthwise pallets along one
        // wall and one of crosswise ones beside it, 800 + 1200 mm side by side, 4 x 1200 and
        // 7 x 800 in the 5817 mm of a 20-foot box, 9 x 1200 and 14 x 800 in a 40-foot one.
        KnownLoad{"20ft", 1200, 800, 11, 0, 0, 0, 0, 1, 4, 1, 7},
        KnownLoad{"40ft", 1200, 800, 23, 0, 0, 0, 0, 1, 9, 1, 14},
        KnownLoad{"40hc", 1200, 800, 23, 0, 0, 0, 0, 1, 9, 1, 14},
        // 1000 + 1200 mm side by side: 4 + 5 as rows give, on 5 m of the floor instead of 5.8.
        KnownLoad{"20ft", 1200, 1000, 9, 0, 0, 0, 0, 1, 4, 1, 5},
        KnownLoad{"40hc", 1200, 1000, 20, 0, 0, 0, 0, 1, 9, 1, 11}),
    [](const auto& info) {
        return std::string(info.param.Vehicle) + "_" + std::to_string(info.param.PalletLength) +
               "x" + std::to_string(info.param.PalletWidth);
    });

// 78 euro pallets, the order the 40-foot box was tried with: four boxes, the last with 9.
TEST(FloorRows, SeventyEightEuroPalletsFillFourFortyFootBoxes) {
    const Vehicle& box = Named("40ft");
    const RowPlan plan = BestRows(UsableFloorLength(box), UsableFloorWidth(box), 1200, 800);
    ASSERT_EQ(plan.Pallets, 23);
    const OrderVehicles order = VehiclesForOrder(78, plan.Pallets);
    EXPECT_EQ(order.Vehicles, 4);
    EXPECT_EQ(order.PalletsOnLast, 9);
}

// The 34th euro pallet needs ten rows of three and two rows of two: exactly 13.6 m. The
// forklift's play along the floor is what leaves the trailer at 33.
TEST(FloorRows, TheClearanceIsWhatKeepsTheTrailerAtThirtyThree) {
    const RowPlan exact = BestRows(13600, 2480, 1200, 800);
    EXPECT_EQ(exact.Pallets, 34);
    EXPECT_EQ(exact.LengthUsed, 13600);
    EXPECT_EQ(RowsOf(exact, RowKind::Crosswise), 2);
    EXPECT_EQ(BestRows(13599, 2480, 1200, 800).Pallets, 33);
    EXPECT_EQ(UsableFloorLength(Named("trailer")), 13550);
}

// Of the mixes that hold as many, the one that leaves the most floor, then the one with the
// fewest rows.
TEST(FloorRows, PrefersTheMixThatLeavesTheMostFloorThenTheFewestRows) {
    // One lengthwise row of two (1000 mm) or two crosswise rows of one (800 mm): 2 either way.
    const RowPlan shorter = BestRows(1000, 1000, 1000, 400);
    EXPECT_EQ(shorter.Pallets, 2);
    EXPECT_EQ(shorter.LengthUsed, 800);
    EXPECT_EQ(RowsOf(shorter, RowKind::Crosswise), 2);
    // Euro pallets across 2480 mm: 11 lengthwise rows, 9 and 3, or 7 and 6 all give 33 on
    // 13 200 mm; the 11 rows win.
    const RowPlan fewer = BestRows(13550, 2480, 1200, 800);
    EXPECT_EQ(fewer.Rows.size(), 11u);
}

struct NoFit {
    std::int64_t FloorLength, FloorWidth, PalletLength, PalletWidth;
};

TEST(FloorRows, APalletThatFitsNeitherWayRoundGivesNoRows) {
    const NoFit cases[] = {
        {13550, 2480, 2600, 2500}, // wider than the floor both ways
        {700, 1100, 1200, 800},    // too long lengthwise, too wide crosswise
        {0, 2480, 1200, 800},      {13550, 2480, 0, 800}, {13550, -1, 1200, 800},
    };
    for (const NoFit& c : cases) {
        const RowPlan plan = BestRows(c.FloorLength, c.FloorWidth, c.PalletLength, c.PalletWidth);
        EXPECT_EQ(plan.Pallets, 0) << c.FloorLength << " " << c.PalletLength;
        EXPECT_TRUE(plan.Rows.empty());
        EXPECT_EQ(plan.LengthUsed, 0);
    }
}

// The floor by dynamic programming over every length in millimetres: the best of any sequence
// of rows, each row as full as the width allows, found without choosing how many of each kind.
std::int64_t MostByRowSequences(std::int64_t length, std::int64_t width, std::int64_t l,
                                std::int64_t w) {
    struct Kind {
        std::int64_t depth, pallets;
    };
    const Kind kinds[] = {{l, width / w}, {w, width / l}};
    std::vector<std::int64_t> best(static_cast<std::size_t>(length + 1), 0);
    for (std::int64_t at = 1; at <= length; ++at) {
        best[at] = best[at - 1];
        for (const Kind& k : kinds)
            if (k.depth <= at && k.pallets > 0)
                best[at] = std::max(best[at], best[at - k.depth] + k.pallets);
    }
    return best[length];
}

// The stretches as listed hold the plan's pallets, each within the width, and fit the floor.
::testing::AssertionResult StretchesAddUp(const RowPlan& plan, std::int64_t length,
                                          std::int64_t width, std::int64_t l, std::int64_t w) {
    std::int64_t pallets = 0, depth = 0;
    for (const FloorRow& row : plan.Rows) {
        std::int64_t across = 0, holds = 0, deep = 0;
        switch (row.Kind) {
        case RowKind::Lengthwise:
            across = row.Pallets * w, holds = row.Pallets, deep = l;
            break;
        case RowKind::Crosswise:
            across = row.Pallets * l, holds = row.Pallets, deep = w;
            break;
        case RowKind::Lanes:
            across = row.LengthwiseLanes * w + row.CrosswiseLanes * l;
            holds = row.LengthwiseLanes * row.PerLengthwiseLane +
                    row.CrosswiseLanes * row.PerCrosswiseLane;
            deep = std::max(row.PerLengthwiseLane * l, row.PerCrosswiseLane * w);
            break;
        }
        if (row.Pallets <= 0 || holds != row.Pallets || across > width || deep != row.Depth)
            return ::testing::AssertionFailure() << "a stretch of " << row.Pallets << " pallets";
        pallets += row.Pallets;
        depth += row.Depth;
    }
    if (pallets != plan.Pallets || depth != plan.LengthUsed || depth > length)
        return ::testing::AssertionFailure() << pallets << " pallets on " << depth << " mm";
    return ::testing::AssertionSuccess();
}

// Where two pallets cannot stand side by side one each way, lanes hold nothing rows do not.
TEST(FloorRows, MatchesEveryRowSequenceWhereNoLanesFitAndBeatsItWhereTheyDo) {
    std::mt19937 random(20260524);
    // Pallets no smaller than a few centimetres: on such floors every arrangement is weighed.
    std::uniform_int_distribution<std::int64_t> floorLength(1, 4000), floorWidth(1, 1500),
        side(30, 900);
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t length = floorLength(random), width = floorWidth(random);
        const std::int64_t l = side(random), w = side(random);
        const RowPlan plan = BestRows(length, width, l, w);
        const std::int64_t rows = MostByRowSequences(length, width, l, w);
        if (l + w > width || l == w)
            ASSERT_EQ(plan.Pallets, rows) << length << "x" << width << " " << l << "x" << w;
        else
            ASSERT_GE(plan.Pallets, rows) << length << "x" << width << " " << l << "x" << w;
        ASSERT_TRUE(plan.Proven);
        ASSERT_TRUE(StretchesAddUp(plan, length, width, l, w))
            << length << "x" << width << " " << l << "x" << w;
    }
}

// Every arrangement of the model on a small floor, by brute force: every set of places along
// the floor where one stretch ends and the next begins, and in each stretch every number of
// lengthwise and crosswise lanes the width takes, each lane as full as the stretch is deep (a
// row is a stretch one pallet deep). Sizes are whole units, small enough to try everything.
std::int64_t MostByEveryArrangement(int length, int width, int l, int w) {
    std::vector<std::int64_t> stretch(static_cast<std::size_t>(length + 1), 0);
    for (int depth = 1; depth <= length; ++depth)
        for (int along = 0; along * w <= width; ++along)
            for (int across = 0; along * w + across * l <= width; ++across)
                stretch[depth] = std::max<std::int64_t>(stretch[depth],
                                                        along * (depth / l) + across * (depth / w));
    std::int64_t best = 0;
    for (unsigned cuts = 0; cuts < (1u << (length - 1)); ++cuts) {
        std::int64_t pallets = 0;
        int from = 0;
        for (int at = 1; at <= length; ++at)
            if (at == length || (cuts >> (at - 1) & 1u)) {
                pallets += stretch[at - from];
                from = at;
            }
        best = std::max(best, pallets);
    }
    return best;
}

struct SmallFloor {
    int Length, Width, L, W;
};

class StretchFloors : public ::testing::TestWithParam<SmallFloor> {};

TEST_P(StretchFloors, NoArrangementOfStretchesHoldsMore) {
    const SmallFloor& f = GetParam();
    const RowPlan plan = BestRows(f.Length, f.Width, f.L, f.W);
    EXPECT_EQ(plan.Pallets, MostByEveryArrangement(f.Length, f.Width, f.L, f.W));
    EXPECT_TRUE(plan.Proven);
    EXPECT_TRUE(StretchesAddUp(plan, f.Length, f.Width, f.L, f.W));
}

INSTANTIATE_TEST_SUITE_P(
    Units, StretchFloors,
    ::testing::Values(
        // A 20-foot box in decimetres, euro pallets: one lane each way, 4 + 7.
        SmallFloor{16, 23, 12, 8},
        // Two different stretches of lanes: 24, where one stretch and rows give 23.
        SmallFloor{16, 23, 3, 5},
        // Rows alone, lanes alone, and rows behind lanes.
        SmallFloor{12, 7, 3, 2}, SmallFloor{15, 8, 4, 3}, SmallFloor{14, 9, 5, 2},
        SmallFloor{13, 10, 6, 4}, SmallFloor{16, 11, 3, 7}, SmallFloor{9, 12, 2, 5}));

TEST(FloorRows, NoArrangementOfStretchesHoldsMoreOnRandomSmallFloors) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> floorLength(1, 14), floorWidth(1, 14), side(1, 7);
    for (int i = 0; i < 400; ++i) {
        const int length = floorLength(random), width = floorWidth(random);
        const int l = side(random), w = side(random);
        const RowPlan plan = BestRows(length, width, l, w);
        ASSERT_EQ(plan.Pallets, MostByEveryArrangement(length, width, l, w))
            << length << "x" << width << " " << l << "x" << w;
        ASSERT_TRUE(StretchesAddUp(plan, length, width, l, w))
            << length << "x" << width << " " << l << "x" << w;
    }
}

// A made-up floor of tens of thousands of pallets is not weighed arrangement by arrangement:
// it gets its rows, at once, and says it was not.
TEST(FloorRows, AHugeFloorGetsItsRowsAndSaysTheSearchWasCut) {
    const RowPlan plan = BestRows(200000, 200000, 3, 2);
    EXPECT_FALSE(plan.Proven);
    EXPECT_EQ(plan.Pallets, MostByRowSequences(200000, 200000, 3, 2));
}

} // namespace
