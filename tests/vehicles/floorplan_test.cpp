#include "planning/vehicles/floorplan.h"
#include "tests/advisor/exhaustivepacker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Overlap(const FloorPallet& a, const FloorPallet& b) {
    return a.X < b.X + b.AlongX && b.X < a.X + a.AlongX && a.Y < b.Y + b.AlongY &&
           b.Y < a.Y + a.AlongY;
}

// Every pallet on the floor, none over another, each standing one of the two ways round.
::testing::AssertionResult IsSoundFloor(const FloorPlan& plan, std::int64_t length,
                                        std::int64_t width, std::int64_t l, std::int64_t w) {
    if (static_cast<std::int64_t>(plan.Placed.size()) != plan.Pallets)
        return ::testing::AssertionFailure() << plan.Placed.size() << " placed of " << plan.Pallets;
    for (std::size_t i = 0; i < plan.Placed.size(); ++i) {
        const FloorPallet& p = plan.Placed[i];
        if (p.X < 0 || p.Y < 0 || p.X + p.AlongX > length || p.Y + p.AlongY > width)
            return ::testing::AssertionFailure() << "pallet " << i + 1 << " off the floor";
        if (!((p.AlongX == l && p.AlongY == w && !p.Turned) ||
              (p.AlongX == w && p.AlongY == l && (p.Turned || l == w))))
            return ::testing::AssertionFailure() << "pallet " << i + 1 << " of the wrong size";
        if (p.X + p.AlongX > plan.LengthUsed)
            return ::testing::AssertionFailure() << "pallet " << i + 1 << " past the length used";
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(p, plan.Placed[j]))
                return ::testing::AssertionFailure() << "pallets " << j + 1 << " and " << i + 1;
    }
    return ::testing::AssertionSuccess();
}

// Each pallet goes in from the doors along the floor: nothing set down before it stands between
// its place and the doors.
::testing::AssertionResult PushedInFromTheDoors(const FloorPlan& plan) {
    for (std::size_t j = 0; j < plan.Placed.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            const FloorPallet& before = plan.Placed[i];
            const FloorPallet& p = plan.Placed[j];
            if (before.Y < p.Y + p.AlongY && p.Y < before.Y + before.AlongY &&
                before.X + before.AlongX > p.X)
                return ::testing::AssertionFailure()
                       << "pallet " << i + 1 << " stands in the way of pallet " << j + 1;
        }
    return ::testing::AssertionSuccess();
}

// The 20-foot box through the doors: a lane of four lengthwise euro pallets along the left
// wall, a lane of seven crosswise beside it, set down from the front wall, the nearer first.
TEST(FloorPlan, LanesStandSideBySideAndGoInFromTheFrontWall) {
    const FloorPlan plan = RowsFloorPlan(BestRows(5817, 2330, 1200, 800), 1200, 800);
    ASSERT_EQ(plan.Pallets, 11);
    EXPECT_EQ(plan.LengthUsed, 5600);
    EXPECT_TRUE(IsSoundFloor(plan, 5817, 2330, 1200, 800));
    EXPECT_TRUE(PushedInFromTheDoors(plan));
    std::vector<std::int64_t> along, across;
    for (const FloorPallet& p : plan.Placed) {
        EXPECT_EQ(p.Y, p.Turned ? 800 : 0);
        (p.Turned ? across : along).push_back(p.X);
    }
    EXPECT_EQ(along, (std::vector<std::int64_t>{0, 1200, 2400, 3600}));
    EXPECT_EQ(across, (std::vector<std::int64_t>{0, 800, 1600, 2400, 3200, 4000, 4800}));
    EXPECT_EQ(plan.Placed[0], (FloorPallet{0, 0, 1200, 800, false}));
    EXPECT_EQ(plan.Placed[1], (FloorPallet{0, 800, 800, 1200, true}));
    EXPECT_EQ(plan.Placed[10], (FloorPallet{4800, 800, 800, 1200, true}));
}

TEST(FloorPlan, RowsStandRowByRowFromTheFrontWall) {
    const RowPlan rows = BestRows(13600, 2480, 1200, 800);
    const FloorPlan plan = RowsFloorPlan(rows, 1200, 800);
    ASSERT_EQ(plan.Pallets, 34);
    EXPECT_TRUE(IsSoundFloor(plan, 13600, 2480, 1200, 800));
    EXPECT_TRUE(PushedInFromTheDoors(plan));
    // Ten lengthwise rows of three, then the two crosswise rows at the doors.
    EXPECT_EQ(plan.Placed[0], (FloorPallet{0, 0, 1200, 800, false}));
    EXPECT_EQ(plan.Placed[2], (FloorPallet{0, 1600, 1200, 800, false}));
    EXPECT_EQ(plan.Placed[3], (FloorPallet{1200, 0, 1200, 800, false}));
    EXPECT_EQ(plan.Placed[30], (FloorPallet{12000, 0, 800, 1200, true}));
    EXPECT_EQ(plan.Placed[33], (FloorPallet{12800, 1200, 800, 1200, true}));
    EXPECT_EQ(std::count_if(plan.Placed.begin(), plan.Placed.end(),
                            [](const FloorPallet& p) { return p.Turned; }),
              4);
}

TEST(FloorPlan, AFloorOfTooManyPalletsIsCountedButNotListed) {
    const RowPlan rows = BestRows(200000, 200000, 100, 100);
    const FloorPlan plan = RowsFloorPlan(rows, 100, 100);
    EXPECT_EQ(plan.Pallets, 4'000'000);
    EXPECT_TRUE(plan.Placed.empty());
}

// From the side any arrangement counts; in a 20-foot box none holds more than the 11 euro
// pallets lanes take through the doors.
TEST(FloorPlan, FromTheSideAnyArrangementCounts) {
    const SideFloor side = SideLoadedFloor(5817, 2330, 1200, 800);
    EXPECT_EQ(side.Plan.Pallets, 11);
    EXPECT_TRUE(side.Proven);
    EXPECT_EQ(side.UpperBound, 11);
    EXPECT_TRUE(IsSoundFloor(side.Plan, 5817, 2330, 1200, 800));
    EXPECT_EQ(side.Plan.Pallets, BestRows(5817, 2330, 1200, 800).Pallets);
    // Loaded from the front wall backwards.
    EXPECT_TRUE(
        std::is_sorted(side.Plan.Placed.begin(), side.Plan.Placed.end(),
                       [](const FloorPallet& a, const FloorPallet& b) { return a.X < b.X; }));
}

// Small floors where trying every placement settles the count: the side-loaded count meets it,
// and where the advisor calls its count proven, nothing holds more. Sizes in decimetres.
struct SmallFloor {
    int Length, Width, L, W;
};

class SmallFloors : public ::testing::TestWithParam<SmallFloor> {};

TEST_P(SmallFloors, SideLoadingMeetsTheExhaustiveCount) {
    const SmallFloor& f = GetParam();
    const int best = ExhaustivePacker::Rectangle(f.Length, f.Width, f.L, f.W).Best();
    const SideFloor side = SideLoadedFloor(f.Length * 100, f.Width * 100, f.L * 100, f.W * 100);
    EXPECT_EQ(side.Plan.Pallets, best);
    EXPECT_TRUE(side.Proven);
    EXPECT_GE(side.UpperBound, best);
    EXPECT_TRUE(IsSoundFloor(side.Plan, f.Length * 100, f.Width * 100, f.L * 100, f.W * 100));
    // Through the doors: never more than any arrangement, every pallet pushed in.
    const FloorPlan rear = RowsFloorPlan(
        BestRows(f.Length * 100, f.Width * 100, f.L * 100, f.W * 100), f.L * 100, f.W * 100);
    EXPECT_LE(rear.Pallets, best);
    EXPECT_TRUE(IsSoundFloor(rear, f.Length * 100, f.Width * 100, f.L * 100, f.W * 100));
    EXPECT_TRUE(PushedInFromTheDoors(rear));
}

INSTANTIATE_TEST_SUITE_P(Decimetres, SmallFloors,
                         ::testing::Values(SmallFloor{12, 5, 3, 2}, SmallFloor{7, 5, 3, 2},
                                           SmallFloor{9, 7, 4, 3}, SmallFloor{10, 9, 5, 3},
                                           SmallFloor{9, 6, 4, 3}, SmallFloor{11, 7, 5, 2},
                                           SmallFloor{10, 8, 3, 3}, SmallFloor{8, 8, 5, 3}));

TEST(FloorPlan, APalletLargerThanTheFloorStandsNowhereFromTheSide) {
    const SideFloor side = SideLoadedFloor(13550, 2480, 2600, 2500);
    EXPECT_EQ(side.Plan.Pallets, 0);
    EXPECT_TRUE(side.Plan.Placed.empty());
}

} // namespace
