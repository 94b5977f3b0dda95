/*
 * Tests that two-block and advisor-built layer plans lay bundles soundly, and that mirroring a
 * layer picks the image with the fewest bundles standing on one below. A LoadCase goes through
 * Planned to PlanLoad, FrameOf turns the resulting LoadPlan into a PlanFrame, and
 * TwoBlockLayerPlan builds the layer from the plan's row side, split side and split. IsSoundPlan
 * checks the geometry of any plan. VariantOf and OnABundleByHand give a brute-force count that
 * MirrorLayer's choice is checked against.
 */
#include "planning/layerplan/layerplan.h"
#include "planning/loadplan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Edges are inclusive, so a rectangle flush with the outer one's edge still counts as inside.
bool Inside(const PlanRect& inner, const PlanRect& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y &&
           inner.X + inner.Length <= outer.X + outer.Length &&
           inner.Y + inner.Width <= outer.Y + outer.Width;
}

// Inequalities are strict, so rectangles that only share an edge do not overlap: a at X 0 of
// length 150 and b at X 150 fail b.X < a.X + a.Length.
bool Overlap(const PlanRect& a, const PlanRect& b) {
    return a.X < b.X + b.Length && b.X < a.X + a.Length && a.Y < b.Y + b.Width &&
           b.Y < a.Y + a.Width;
}

std::string Describe(const PlanRect& r) {
    std::ostringstream text;
    text << "(" << r.X << ", " << r.Y << ") " << r.Length << " x " << r.Width;
    return text.str();
}

// Every bundle inside the footprint and the footprint inside the envelope, none overlapping,
// each the bundle's size the right way round, one listed for every bundle counted.
::testing::AssertionResult IsSoundPlan(const LayerPlan& plan) {
    // A plan that counts bundles but leaves them unlisted, as a too-large layer does, fails here,
    // so such plans are never passed in.
    if (static_cast<std::int64_t>(plan.Bundles.size()) != plan.Count)
        return ::testing::AssertionFailure()
               << plan.Bundles.size() << " bundles listed, " << plan.Count << " counted";
    // The footprint is checked only when there are bundles, so an empty layer passes whatever
    // footprint it reports.
    if (plan.Count > 0 && !Inside(plan.Footprint, plan.Envelope))
        return ::testing::AssertionFailure() << "footprint " << Describe(plan.Footprint)
                                             << " leaves the envelope " << Describe(plan.Envelope);
    for (std::size_t i = 0; i < plan.Bundles.size(); ++i) {
        const PlanBundle& b = plan.Bundles[i];
        // A turned bundle lies with its width along X: 250 x 150 turned gives a rectangle 150 long
        // and 250 wide.
        const std::int64_t along = b.Turned ? plan.BundleWidth : plan.BundleLength;
        const std::int64_t across = b.Turned ? plan.BundleLength : plan.BundleWidth;
        if (b.Rect.Length != along || b.Rect.Width != across)
            return ::testing::AssertionFailure()
                   << "bundle " << i + 1 << " " << Describe(b.Rect) << " turned " << b.Turned;
        if (!Inside(b.Rect, plan.Footprint) || !Inside(b.Rect, plan.Envelope))
            return ::testing::AssertionFailure()
                   << "bundle " << i + 1 << " " << Describe(b.Rect) << " outside";
        // Starting j at i + 1 compares each pair once.
        for (std::size_t j = i + 1; j < plan.Bundles.size(); ++j)
            if (Overlap(b.Rect, plan.Bundles[j].Rect))
                return ::testing::AssertionFailure() << "bundles " << i + 1 << " and " << j + 1
                                                     << " overlap at " << Describe(b.Rect);
    }
    return ::testing::AssertionSuccess();
}

struct LoadCase {
    const char* name;
    std::int64_t palletLength, palletWidth, lengthOverhang, widthOverhang;
    std::int64_t length, width;
};

// When the load plan is Turned, the pallet's sides are swapped, so each overhang maximum follows
// the side it belongs to.
PlanFrame FrameOf(const LoadPlan& plan, const LoadCase& c) {
    const std::int64_t maxAlongLength = plan.Turned ? c.widthOverhang : c.lengthOverhang;
    const std::int64_t maxAlongWidth = plan.Turned ? c.lengthOverhang : c.widthOverhang;
    return {static_cast<std::int64_t>(plan.PalletLength),
            static_cast<std::int64_t>(plan.PalletWidth),
            maxAlongLength,
            maxAlongWidth,
            c.length,
            c.width};
}

// The height is fixed at 100 because no test here looks at heights, only at one layer's layout.
LoadPlan Planned(const LoadCase& c) {
    LoadRequest r;
    r.PalletLength = static_cast<double>(c.palletLength);
    r.PalletWidth = static_cast<double>(c.palletWidth);
    r.LengthOverhang = static_cast<std::int32_t>(c.lengthOverhang);
    r.WidthOverhang = static_cast<std::int32_t>(c.widthOverhang);
    r.BundleLength = static_cast<double>(c.length);
    r.BundleWidth = static_cast<double>(c.width);
    r.BundleHeight = 100;
    return PlanLoad(r);
}

// One LoadPlan supplies both the frame and the block sizes, so the layer's count can be compared
// with the plan's LayerCount.
LayerPlan TwoBlockPlanOf(const LoadCase& c) {
    const LoadPlan plan = Planned(c);
    return TwoBlockLayerPlan(FrameOf(plan, c), static_cast<std::int64_t>(plan.RowSide),
                             static_cast<std::int64_t>(plan.SplitSide),
                             static_cast<std::int64_t>(plan.Split));
}

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoBlockPlan : public ::testing::TestWithParam<LoadCase> {};

// Each name also names an instantiated test, so names must be distinct and fit for a test name.
// NothingFits has a bundle larger than the pallet with no overhang, which tests an empty layer.
const LoadCase Loads[] = {
    {"BlocksAndStrip", 1200, 800, 0, 0, 250, 150},
    {"PlainGrid", 1200, 800, 0, 0, 300, 200},
    {"WithOverhangs", 1200, 800, 50, 30, 410, 300},
    {"TurnedPallet", 800, 1200, 0, 0, 600, 400},
    {"LoadSmallerThanPallet", 1200, 800, 0, 0, 500, 350},
    {"SquareBundles", 1200, 1000, 0, 0, 190, 190},
    {"OddOverhang", 1200, 800, 37, 11, 270, 130},
    {"ShortWideBundle", 1200, 800, 0, 0, 150, 350},
    {"OneBundle", 1200, 800, 0, 0, 1100, 700},
    {"NothingFits", 1200, 800, 0, 0, 1300, 900},
    {"SmallBundles", 1200, 800, 20, 20, 43, 29},
};

TEST_P(TwoBlockPlan, EveryBundleInsideNoneOverlappingCountAsCounted) {
    const LoadCase& c = GetParam();
    const LoadPlan load = Planned(c);
    const LayerPlan plan = TwoBlockPlanOf(c);
    EXPECT_EQ(plan.Count, load.LayerCount);
    EXPECT_TRUE(IsSoundPlan(plan));
    EXPECT_EQ(plan.Pallet, (PlanRect{0, 0, static_cast<std::int64_t>(load.PalletLength),
                                     static_cast<std::int64_t>(load.PalletWidth)}));
    // The load stands on the middle of the pallet: the sides differ by at most a millimetre.
    if (plan.Count > 0) {
        const PlanRect& f = plan.Footprint;
        // The gaps on either side of the footprint: a 1199 long footprint at X 0 leaves 0 and 1,
        // which is allowed.
        const std::int64_t left = f.X, right = plan.Pallet.Length - (f.X + f.Length);
        const std::int64_t near = f.Y, far = plan.Pallet.Width - (f.Y + f.Width);
        EXPECT_LE(std::abs(left - right), 1);
        EXPECT_LE(std::abs(near - far), 1);
        // The footprint never exceeds the row side and split side the load plan chose.
        EXPECT_LE(f.Length, static_cast<std::int64_t>(load.RowSide));
        EXPECT_LE(f.Width, static_cast<std::int64_t>(load.SplitSide));
    }
}

TEST_P(TwoBlockPlan, MirrorImageIsASoundLayerOfTheSameBundles) {
    const LayerPlan plan = TwoBlockPlanOf(GetParam());
    const MirroredLayer mirrored = MirrorLayer(plan);
    EXPECT_TRUE(IsSoundPlan(mirrored.Plan));
    EXPECT_EQ(mirrored.Plan.Footprint, plan.Footprint);
    // MirrorAxis::None is reported exactly when the image lays out the same as the original.
    EXPECT_EQ(mirrored.Axis == MirrorAxis::None, SameLayout(plan, mirrored.Plan));
    // Mirroring keeps each bundle at its index and keeps its turn.
    for (std::size_t i = 0; i < plan.Bundles.size(); ++i)
        EXPECT_EQ(mirrored.Plan.Bundles[i].Turned, plan.Bundles[i].Turned);
}

INSTANTIATE_TEST_SUITE_P(Loads, TwoBlockPlan, ::testing::ValuesIn(Loads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoBlockPlan, BlocksAndStripInPlacingOrder) {
    // 250 x 150 on 1200 x 800, split 2: a crosswise block of 8 x 2 turned bundles from the near
    // side, the lengthwise block of 4 x 2 behind it, one turned bundle at the end of its rows.
    const LayerPlan plan = TwoBlockPlanOf({"", 1200, 800, 0, 0, 250, 150});
    // 25 bundles: 8 x 2 turned ones fill 1200 x 500, 4 x 2 lengthwise ones fill 1000 x 300 behind
    // them, and one turned bundle fills the last 150 x 250 at X 1000, Y 500.
    ASSERT_EQ(plan.Count, 25);
    // Numbering starts at 1, as in placing order.
    const auto at = [&](std::size_t number) { return plan.Bundles[number - 1]; };
    EXPECT_EQ(at(1), (PlanBundle{{0, 0, 150, 250}, true}));
    EXPECT_EQ(at(2), (PlanBundle{{150, 0, 150, 250}, true}));
    EXPECT_EQ(at(8), (PlanBundle{{1050, 0, 150, 250}, true}));
    EXPECT_EQ(at(9), (PlanBundle{{0, 250, 150, 250}, true}));
    EXPECT_EQ(at(17), (PlanBundle{{0, 500, 250, 150}, false}));
    EXPECT_EQ(at(20), (PlanBundle{{750, 500, 250, 150}, false}));
    EXPECT_EQ(at(21), (PlanBundle{{0, 650, 250, 150}, false}));
    EXPECT_EQ(at(25), (PlanBundle{{1000, 500, 150, 250}, true}));
}

TEST(TwoBlockPlan, OverhangEnvelopeAndFootprintCentredOnThePallet) {
    // Whatever the split, the envelope is the pallet grown by the maxima, half of each on
    // either side.
    const LayerPlan plan = TwoBlockPlanOf({"", 1200, 800, 50, 30, 410, 300});
    // Half of each overhang on either side: X is -50/2 = -25, Y is -30/2 = -15, and the size is
    // 1200 + 50 by 800 + 30.
    EXPECT_EQ(plan.Envelope, (PlanRect{-25, -15, 1250, 830}));
    // A footprint 1230 long sticks out 15 on each side, so X is -15. Integer division truncates
    // toward zero.
    EXPECT_EQ(plan.Footprint.X, -(plan.Footprint.Length - 1200) / 2);
}

TEST(TwoBlockPlan, TooManyToListKeepsTheCountAndTheFootprint) {
    const PlanFrame frame{100000, 100000, 0, 0, 10, 7};
    const LayerPlan plan = TwoBlockLayerPlan(frame, 100000, 100000, 14285);
    // Past MaxPlanBundles the bundles go unlisted, but the count and footprint are still worked
    // out.
    EXPECT_GT(plan.Count, MaxPlanBundles);
    EXPECT_TRUE(plan.Bundles.empty());
    EXPECT_GT(plan.Footprint.Length, 99000);
}

TEST(TwoBlockPlan, ZeroSizesGiveAnEmptyLayer) {
    // A bundle of zero length fits no layer, so nothing is counted or listed.
    const LayerPlan plan = TwoBlockLayerPlan({1200, 800, 0, 0, 0, 100}, 1200, 800, 0);
    EXPECT_EQ(plan.Count, 0);
    EXPECT_TRUE(plan.Bundles.empty());
}

TEST(BestLayerPlan, PinwheelIsASoundLayerWithBothWaysRound) {
    // A layer the two blocks fill badly: the advisor lays bundles both ways round.
    const BestLayer best =
        FindBestLayer(1200, 1000, 410, 300, AdvisorBudget::EvaluationsOnly(2'000'000));
    const PlanFrame frame{1200, 1000, 0, 0, 410, 300};
    const LayerPlan plan = BlocksLayerPlan(frame, best.Blocks);
    EXPECT_EQ(plan.Count, best.Count);
    EXPECT_TRUE(IsSoundPlan(plan));
    int turned = 0;
    for (const PlanBundle& b : plan.Bundles)
        turned += b.Turned;
    // Some bundles turned and some not shows that both ways round are used.
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, plan.Count);
}

// Each variant of the alternate layer made by hand, for the brute force below.
LayerPlan VariantOf(const LayerPlan& plan, bool flipY, bool flipX) {
    LayerPlan image = plan;
    const PlanRect& f = plan.Footprint;
    for (PlanBundle& b : image.Bundles) {
        if (flipY)
            b.Rect.Y = 2 * f.Y + f.Width - b.Rect.Y - b.Rect.Width;
        if (flipX)
            b.Rect.X = 2 * f.X + f.Length - b.Rect.X - b.Rect.Length;
    }
    return image;
}

// Counts upper bundles whose rectangle exactly matches a lower one, that is, bundles standing in
// columns. The break counts each upper bundle at most once.
std::int64_t OnABundleByHand(const LayerPlan& lower, const LayerPlan& upper) {
    std::int64_t on = 0;
    for (const PlanBundle& u : upper.Bundles)
        for (const PlanBundle& l : lower.Bundles)
            if (u.Rect == l.Rect) {
                ++on;
                break;
            }
    return on;
}

TEST(MirrorLayer, TakesTheVariantThatBindsBestAgainstEveryVariantTried) {
    const LoadCase cases[] = {
        {"", 1200, 800, 0, 0, 410, 310},  {"", 1200, 800, 0, 0, 250, 150},
        {"", 1200, 800, 0, 0, 300, 200},  {"", 1200, 1000, 0, 0, 370, 230},
        {"", 1200, 800, 50, 0, 410, 300}, {"", 800, 600, 0, 0, 190, 130},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + "x" + std::to_string(c.width));
        const LayerPlan plan = TwoBlockPlanOf(c);
        // The unmirrored layer is the baseline: on itself every bundle lands on a bundle.
        std::int64_t fewest = plan.Count;
        // These are the three images that differ from the identity.
        for (const auto& [flipY, flipX] : {std::pair{true, false}, {false, true}, {true, true}})
            fewest = std::min(fewest, OnABundleByHand(plan, VariantOf(plan, flipY, flipX)));
        const MirroredLayer mirrored = MirrorLayer(plan);
        EXPECT_EQ(mirrored.OnABundle, fewest);
        EXPECT_EQ(OnABundleByHand(plan, mirrored.Plan), fewest);
        // The axis is None exactly when no image does better than the layer itself.
        EXPECT_EQ(mirrored.Axis == MirrorAxis::None, fewest == plan.Count);
    }
}

TEST(MirrorLayer, TheBlocksOf410x310DoNotStandInColumns) {
    // Mirrored across the width, the 2 x 2 block of this layer lands on itself: those bundles
    // would stand in columns.
    const LayerPlan plan = TwoBlockPlanOf({"", 1200, 800, 0, 0, 410, 310});
    const std::int64_t acrossWidth = OnABundleByHand(plan, VariantOf(plan, true, false));
    const MirroredLayer mirrored = MirrorLayer(plan);
    // The image across the width puts some bundles on bundles, so it must not be the one chosen.
    EXPECT_GT(acrossWidth, 0);
    EXPECT_LT(mirrored.OnABundle, acrossWidth);
}

TEST(MirrorLayer, FlipsAcrossTheWidthSoBlocksInterlock) {
    const LayerPlan plan = TwoBlockPlanOf({"", 1200, 800, 0, 0, 250, 150});
    const MirroredLayer mirrored = MirrorLayer(plan);
    // ASSERT stops the test before the indexing below when the axis is wrong.
    ASSERT_EQ(mirrored.Axis, MirrorAxis::AcrossWidth);
    // The first bundle of the near crosswise row now lies at the far side.
    EXPECT_EQ(mirrored.Plan.Bundles[0], (PlanBundle{{0, 550, 150, 250}, true}));
    // Bundle 17, at Y 500 and 150 wide, moves to 800 - 500 - 150 = 150.
    EXPECT_EQ(mirrored.Plan.Bundles[16], (PlanBundle{{0, 150, 250, 150}, false}));
}

TEST(MirrorLayer, FallsBackToTheLengthWhenTheWidthGivesTheSame) {
    // One row of 3 lengthwise bundles and one turned at the end: the same image across the
    // width, another across the length.
    const PlanFrame frame{1000, 300, 0, 0, 300, 100};
    // Three 300 x 100 bundles along X, then one turned at X 900, fill 1000 x 300. Mirrored across
    // the width this gives the same rectangles, so the length must be used.
    const LayerPlan plan =
        BlocksLayerPlan(frame, {{0, 0, 300, 100, 3, 3}, {900, 0, 100, 300, 1, 1}});
    const MirroredLayer mirrored = MirrorLayer(plan);
    EXPECT_EQ(mirrored.Axis, MirrorAxis::AcrossLength);
    // The turned bundle at X 900, 100 long, reflects to 1000 - 900 - 100 = 0.
    EXPECT_EQ(mirrored.Plan.Bundles.back(), (PlanBundle{{0, 0, 100, 300}, true}));
}

TEST(MirrorLayer, SaysSoWhenEveryImageIsTheSame) {
    // 300 x 200 bundles tile 1200 x 800 as a 4 x 4 grid, which every mirror maps onto itself.
    const LayerPlan plan = TwoBlockPlanOf({"", 1200, 800, 0, 0, 300, 200});
    const MirroredLayer mirrored = MirrorLayer(plan);
    EXPECT_EQ(mirrored.Axis, MirrorAxis::None);
    EXPECT_TRUE(SameLayout(plan, mirrored.Plan));
}

} // namespace
