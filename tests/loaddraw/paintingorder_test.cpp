#include "loaddraw/drawblockpattern.h"
#include "loaddraw/paintingorder.h"
#include "planning/layerplan/layerplan.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

namespace {

bool ByCorner(const LayerBox& a, const LayerBox& b) {
    return std::tie(a.X1, a.Y1, a.X2, a.Y2) < std::tie(b.X1, b.Y1, b.X2, b.Y2);
}

// Every pair of boxes checked the long way: where their outlines share a stretch across the
// picture (x - y), the one wholly beyond the other along x or y must come later.
std::string FirstWrongPair(const std::vector<LayerBox>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const LayerBox &a = order[i], &b = order[j];
            const std::int64_t aLeft = std::int64_t{a.X1} - a.Y2,
                               aRight = std::int64_t{a.X2} - a.Y1;
            const std::int64_t bLeft = std::int64_t{b.X1} - b.Y2,
                               bRight = std::int64_t{b.X2} - b.Y1;
            if (!(aLeft < bRight && bLeft < aRight))
                continue;
            if (b.X2 <= a.X1 || b.Y2 <= a.Y1)
                return "box " + std::to_string(j) + " (" + std::to_string(b.X1) + "," +
                       std::to_string(b.Y1) + ") stands behind box " + std::to_string(i) + " (" +
                       std::to_string(a.X1) + "," + std::to_string(a.Y1) + ") but comes later";
        }
    return {};
}

// A two-block layer of 380 x 250 bundles on a 1200 x 1000 pallet, as the plan places it: block
// by block, row by row.
std::vector<LayerBox> PlacedTwoBlockLayer() {
    PlanFrame frame;
    frame.PalletLength = 1200, frame.PalletWidth = 1000;
    frame.BundleLength = 380, frame.BundleWidth = 250;
    const LayerPlan plan = TwoBlockLayerPlan(frame, 1200, 1000, 2);
    std::vector<LayerBox> layer;
    for (const PlanBundle& b : plan.Bundles)
        layer.push_back({static_cast<std::int32_t>(b.Rect.X), static_cast<std::int32_t>(b.Rect.Y),
                         static_cast<std::int32_t>(b.Rect.X + b.Rect.Length),
                         static_cast<std::int32_t>(b.Rect.Y + b.Rect.Width)});
    return layer;
}

// A free layout: the rectangle cut again and again across one side or the other, the pieces
// shrunk a little so that some stand apart.
std::vector<LayerBox> GuillotineLayer(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<LayerBox> pieces = {{0, 0, 1200, 1000}}, done;
    while (!pieces.empty()) {
        const LayerBox p = pieces.back();
        pieces.pop_back();
        const bool alongX = (p.X2 - p.X1 >= p.Y2 - p.Y1) == (random() % 4 != 0);
        const std::int32_t span = alongX ? p.X2 - p.X1 : p.Y2 - p.Y1;
        if (span < 120 || done.size() + pieces.size() > 60) {
            const std::int32_t gap = static_cast<std::int32_t>(random() % 3) * 10;
            done.push_back({p.X1, p.Y1, std::max(p.X1 + 1, p.X2 - gap), p.Y2});
            continue;
        }
        const std::int32_t cut = 40 + static_cast<std::int32_t>(random() % (span - 80));
        if (alongX) {
            pieces.push_back({p.X1, p.Y1, p.X1 + cut, p.Y2});
            pieces.push_back({p.X1 + cut, p.Y1, p.X2, p.Y2});
        } else {
            pieces.push_back({p.X1, p.Y1, p.X2, p.Y1 + cut});
            pieces.push_back({p.X1, p.Y1 + cut, p.X2, p.Y2});
        }
    }
    return done;
}

struct OrderCase {
    const char* name;
    std::vector<LayerBox> layer;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class BackToFrontCases : public ::testing::TestWithParam<OrderCase> {};

// Whatever order the boxes come in, they leave as the same boxes in an order no pair of which is
// wrong.
TEST_P(BackToFrontCases, PaintsNoBoxBeforeOneBehindIt) {
    const std::vector<LayerBox>& given = GetParam().layer;
    const std::vector<LayerBox> order = BackToFront(given);
    EXPECT_EQ(FirstWrongPair(order), "");
    std::vector<LayerBox> a = given, b = order;
    std::sort(a.begin(), a.end(), ByCorner);
    std::sort(b.begin(), b.end(), ByCorner);
    EXPECT_TRUE(a == b);
}

std::vector<LayerBox> Sorted(std::vector<LayerBox> layer) {
    std::sort(layer.begin(), layer.end(), ByCorner);
    return layer;
}

std::vector<LayerBox> Reversed(std::vector<LayerBox> layer) {
    std::reverse(layer.begin(), layer.end());
    return layer;
}

std::vector<LayerBox> Shuffled(std::vector<LayerBox> layer, unsigned seed) {
    std::shuffle(layer.begin(), layer.end(), std::mt19937(seed));
    return layer;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BackToFrontCases,
    ::testing::Values(
        // The corners' order, which put a crosswise bundle behind a lengthwise one that
        // starts further along x over it.
        OrderCase{"TwoBlocksByCorner", Sorted(PlacedTwoBlockLayer())},
        OrderCase{"TwoBlocksFrontFirst", Reversed(PlacedTwoBlockLayer())},
        OrderCase{"TwoBlocksShuffled", Shuffled(PlacedTwoBlockLayer(), 7)},
        // A long box beside a short one at its far end: its near corner is far nearer than
        // the short one's, and still the short one stands in front of its far end.
        OrderCase{"LongBesideShort", {{1000, 0, 1300, 250}, {0, 0, 1000, 2000}}},
        // Two boxes that meet at a corner, one beyond the other along both axes.
        OrderCase{"CornerToCorner", {{400, 300, 800, 600}, {0, 0, 400, 300}}},
        OrderCase{"FreeLayoutA", Shuffled(GuillotineLayer(1), 1)},
        OrderCase{"FreeLayoutB", Reversed(GuillotineLayer(2))},
        OrderCase{"FreeLayoutC", Shuffled(GuillotineLayer(3), 3)}),
    NamedCase());

// An order that is right already stays as it is, so a two-block layer listed as the single load
// paints it is painted the same way on a consolidated pallet.
TEST(BackToFront, KeepsAnOrderThatIsRight) {
    struct Load {
        double split, rowSide, splitSide, length, width;
    };
    for (const Load& load : {Load{2, 1200, 800, 250, 150}, Load{2, 1200, 1000, 380, 250},
                             Load{0, 1200, 1000, 380, 250}, Load{3, 1300, 1100, 410, 310},
                             Load{1, 800, 600, 300, 120}}) {
        const std::vector<LayerBox> layer = BlockPatternLayer(
            load.split, load.rowSide, load.splitSide, 1000, load.length, load.width, 100);
        ASSERT_FALSE(layer.empty());
        EXPECT_TRUE(BackToFront(layer) == layer)
            << load.rowSide << "x" << load.splitSide << " " << load.length << "x" << load.width;
    }
}

// Boxes that overlap have no right order; the layer still comes back whole, one box each.
TEST(BackToFront, TakesOverlappingBoxesWithoutLosingAny) {
    const std::vector<LayerBox> layer = {
        {0, 0, 500, 500}, {100, 100, 600, 600}, {200, 0, 300, 900},   {0, 0, 500, 500},
        {50, 50, 50, 50}, {700, 0, 800, 100},   {600, -100, 900, 50}, {300, 300, 200, 200}};
    const std::vector<LayerBox> order = BackToFront(layer);
    EXPECT_TRUE(Sorted(order) == Sorted(layer));
}

} // namespace
