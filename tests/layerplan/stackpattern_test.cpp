#include "planning/layerplan/stackpattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// The bundles of one layer, in the order listed.
std::vector<StackedBundle> LayerOf(const StackedLayers& stack, std::int64_t layer) {
    std::vector<StackedBundle> bundles;
    for (const StackedBundle& b : stack.Bundles)
        if (b.Layer == layer)
            bundles.push_back(b);
    return bundles;
}

struct StackCase {
    const char* name;
    PlanFrame frame;
    std::int64_t rowSide, splitSide, split;
    std::int64_t layers;
    double height;
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

const StackCase Stacks[] = {
    // A two-block layer with a strip: its mirror image across the width differs.
    {"BlocksAndStrip", {1200, 800, 0, 0, 250, 150}, 1200, 800, 2, 18, 100},
    // Bundles sticking out over the pallet's edges.
    {"Overhanging", {1200, 800, 50, 30, 410, 300}, 1230, 800, 1, 5, 150},
    // A tenth of a millimetre a layer must not drift up thirty layers.
    {"FractionalHeight", {1200, 800, 0, 0, 300, 200}, 1200, 800, 0, 31, 60.1},
    {"OneLayer", {1200, 800, 0, 0, 600, 400}, 1200, 800, 0, 1, 300},
};

class Stack : public ::testing::TestWithParam<StackCase> {
  protected:
    LayerPlan Layer() const {
        const StackCase& c = GetParam();
        return TwoBlockLayerPlan(c.frame, c.rowSide, c.splitSide, c.split);
    }
};

TEST_P(Stack, EveryLayerHoldsTheLayersBundlesNumberedFromOneInPlacingOrder) {
    const StackCase& c = GetParam();
    const LayerPlan layer = Layer();
    ASSERT_GT(layer.Count, 0);
    const StackedLayers stack = StackLayers(layer, c.layers, c.height, false);
    ASSERT_EQ(static_cast<std::int64_t>(stack.Bundles.size()), c.layers * layer.Count);
    std::size_t at = 0;
    for (std::int64_t n = 1; n <= c.layers; ++n)
        for (std::int64_t i = 1; i <= layer.Count; ++i, ++at) {
            const StackedBundle& b = stack.Bundles[at];
            ASSERT_EQ(b.Layer, n) << "bundle " << at << ": bottom layer first, none skipped";
            ASSERT_EQ(b.Index, i);
            EXPECT_EQ(b.Rect, layer.Bundles[static_cast<std::size_t>(i - 1)].Rect);
        }
}

TEST_P(Stack, EachLayerStandsOneBundleHeightOnTheOneBelowFromThePalletsTop) {
    const StackCase& c = GetParam();
    const StackedLayers stack = StackLayers(Layer(), c.layers, c.height, true);
    std::map<std::int64_t, double> bottoms;
    for (const StackedBundle& b : stack.Bundles) {
        const auto [it, first] = bottoms.emplace(b.Layer, b.BottomMm);
        EXPECT_EQ(it->second, b.BottomMm) << "a layer not level";
    }
    EXPECT_EQ(bottoms.at(1), 0) << "the first layer stands on the pallet";
    for (const auto& [layer, bottom] : bottoms) {
        // The height the layers below take, as a decimal figure: within a hair of it.
        EXPECT_NEAR(bottom, static_cast<double>(layer - 1) * c.height, 1e-9 * c.height * layer);
        if (layer > 1) {
            EXPECT_NEAR(bottom - bottoms.at(layer - 1), c.height, 1e-9);
        }
    }
}

// With alternation, layer 2 is layer 1 turned over in its footprint: bundle i of it lies where
// the mirror of bundle i of layer 1 lies, with the same turn; layer 3 is layer 1 again.
TEST_P(Stack, EvenLayersAreTheMirrorImagesOfTheOddOnes) {
    const StackCase& c = GetParam();
    const LayerPlan layer = Layer();
    const StackedLayers stack =
        StackLayers(layer, std::max<std::int64_t>(c.layers, 3), c.height, true);
    const std::vector<StackedBundle> odd = LayerOf(stack, 1), even = LayerOf(stack, 2),
                                     third = LayerOf(stack, 3);
    ASSERT_EQ(odd.size(), even.size());
    // A mirror line through the footprint's middle: twice its position is a whole number.
    const PlanRect& f = layer.Footprint;
    const std::int64_t twiceMiddleY = 2 * f.Y + f.Width, twiceMiddleX = 2 * f.X + f.Length;
    for (std::size_t i = 0; i < odd.size(); ++i) {
        const PlanRect& a = odd[i].Rect;
        PlanRect image = a;
        if (stack.EvenLayers == MirrorAxis::AcrossWidth)
            image.Y = twiceMiddleY - (a.Y + a.Width);
        else if (stack.EvenLayers == MirrorAxis::AcrossLength)
            image.X = twiceMiddleX - (a.X + a.Length);
        EXPECT_EQ(even[i].Rect, image) << "bundle " << i + 1;
        EXPECT_EQ(even[i].Turned, odd[i].Turned);
        EXPECT_EQ(third[i].Rect, a);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, Stack, ::testing::ValuesIn(Stacks));

TEST(StackLayers, WithoutAlternationEveryLayerIsTheSame) {
    const LayerPlan layer = TwoBlockLayerPlan({1200, 800, 0, 0, 250, 150}, 1200, 800, 2);
    const StackedLayers stack = StackLayers(layer, 4, 100, false);
    EXPECT_EQ(stack.EvenLayers, MirrorAxis::None);
    const std::vector<StackedBundle> first = LayerOf(stack, 1), second = LayerOf(stack, 2);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].Rect, first[i].Rect);
}

TEST(StackLayers, TheBlocksAndStripLayerIsMirroredAcrossTheWidth) {
    // Mirroring across the width puts the lengthwise block over the crosswise one, which is
    // what interlocks a stack; only a layer that looks the same that way turns across the length.
    const LayerPlan layer = TwoBlockLayerPlan({1200, 800, 0, 0, 250, 150}, 1200, 800, 2);
    EXPECT_EQ(StackLayers(layer, 2, 100, true).EvenLayers, MirrorAxis::AcrossWidth);
    // A plain grid of one kind of bundle looks the same mirrored either way.
    const LayerPlan grid = TwoBlockLayerPlan({1200, 800, 0, 0, 300, 200}, 1200, 800, 0);
    const StackedLayers stack = StackLayers(grid, 2, 100, true);
    EXPECT_EQ(stack.EvenLayers, MirrorAxis::None);
}

TEST(StackLayers, NoLayersNoBundles) {
    const LayerPlan layer = TwoBlockLayerPlan({1200, 800, 0, 0, 250, 150}, 1200, 800, 2);
    EXPECT_TRUE(StackLayers(layer, 0, 100, true).Bundles.empty());
}

} // namespace
