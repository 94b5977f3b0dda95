#include "planning/vehicles/floorrows.h"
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

// Loads whose counts the trade knows, on the named vehicles with their clearance: the rows a
// forklift sets down through the doors.
struct KnownLoad {
    const char* Vehicle;
    std::int64_t PalletLength, PalletWidth;
    std::int64_t Pallets, LengthwiseRows, CrosswiseRows, PerLengthwiseRow, PerCrosswiseRow;
};

class KnownLoads : public ::testing::TestWithParam<KnownLoad> {};

TEST_P(KnownLoads, RowsGiveTheKnownCount) {
    const KnownLoad& k = GetParam();
    const Vehicle& v = Named(k.Vehicle);
    const RowPlan plan =
        BestRows(UsableFloorLength(v), UsableFloorWidth(v), k.PalletLength, k.PalletWidth);
    EXPECT_EQ(plan.Pallets, k.Pallets);
    EXPECT_EQ(RowsOf(plan, RowKind::Lengthwise), k.LengthwiseRows);
    EXPECT_EQ(RowsOf(plan, RowKind::Crosswise), k.CrosswiseRows);
    for (const FloorRow& row : plan.Rows)
        EXPECT_EQ(row.Pallets,
                  row.Kind == RowKind::Lengthwise ? k.PerLengthwiseRow : k.PerCrosswiseRow);
    // Loading order: the lengthwise rows from the front wall, then the crosswise ones.
    EXPECT_TRUE(
        std::is_sorted(plan.Rows.begin(), plan.Rows.end(),
                       [](const FloorRow& a, const FloorRow& b) { return a.Kind < b.Kind; }));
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
        // 2330 mm is too narrow for two 1200 mm sides: rows hold two lengthwise or one crosswise.
        KnownLoad{"20ft", 1200, 800, 9, 4, 1, 2, 1}, KnownLoad{"40ft", 1200, 800, 19, 9, 1, 2, 1},
        KnownLoad{"20ft", 1200, 1000, 9, 4, 1, 2, 1},
        KnownLoad{"40hc", 1200, 1000, 19, 9, 1, 2, 1}),
    [](const auto& info) {
        return std::string(info.param.Vehicle) + "_" + std::to_string(info.param.PalletLength) +
               "x" + std::to_string(info.param.PalletWidth);
    });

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

TEST(FloorRows, MatchesEveryRowSequenceOnRandomFloors) {
    std::mt19937 random(20260524);
    std::uniform_int_distribution<std::int64_t> floorLength(1, 4000), floorWidth(1, 1500),
        side(1, 900);
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t length = floorLength(random), width = floorWidth(random);
        const std::int64_t l = side(random), w = side(random);
        const RowPlan plan = BestRows(length, width, l, w);
        ASSERT_EQ(plan.Pallets, MostByRowSequences(length, width, l, w))
            << length << "x" << width << " " << l << "x" << w;
        // The rows as listed hold that many and fit the floor.
        std::int64_t pallets = 0, depth = 0;
        for (const FloorRow& row : plan.Rows) {
            pallets += row.Pallets;
            depth += row.Depth;
            ASSERT_GT(row.Pallets, 0);
            ASSERT_LE(row.Pallets * (row.Kind == RowKind::Lengthwise ? w : l), width);
        }
        ASSERT_EQ(pallets, plan.Pallets);
        ASSERT_EQ(depth, plan.LengthUsed);
        ASSERT_LE(depth, length);
    }
}

} // namespace
