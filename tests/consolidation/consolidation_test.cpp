#include "planning/consolidation/consolidation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// A segment of full layers (`part` false) or ending in a part layer, under a 1,800 mm limit and
// no weights unless given.
Segment S(std::int64_t length, std::int64_t width, std::int64_t height, bool part = false,
          std::optional<double> netKg = std::nullopt,
          std::optional<double> mostGrossKg = std::nullopt, std::int64_t mostHeight = 1800) {
    Segment s;
    s.LayerLength = length;
    s.LayerWidth = width;
    s.HeightMm = height;
    s.PartLayer = part;
    s.MostHeightMm = mostHeight;
    s.NetKg = netKg;
    s.MostGrossKg = mostGrossKg;
    s.TareKg = 25;
    return s;
}

constexpr bool Part = true;

// The rules, written out again on their own: `stack` bottom to top.
bool RulesAllow(const std::vector<Segment>& group, const std::vector<std::size_t>& stack) {
    if (stack.size() <= 1)
        return true;
    std::int64_t height = 0, most = INT64_MAX;
    double net = 0, tare = 0;
    bool known = true;
    std::optional<double> mostGross;
    for (std::size_t k = 0; k < stack.size(); ++k) {
        const Segment& s = group[stack[k]];
        if (k + 1 < stack.size()) {
            const Segment& upper = group[stack[k + 1]];
            if (s.PartLayer || upper.LayerLength > s.LayerLength || upper.LayerWidth > s.LayerWidth)
                return false;
        }
        height += s.HeightMm;
        most = std::min(most, s.MostHeightMm);
        tare = std::max(tare, s.TareKg);
        known = known && s.NetKg.has_value();
        net += s.NetKg.value_or(0);
        if (s.MostGrossKg)
            mostGross = std::min(mostGross.value_or(1e300), *s.MostGrossKg);
    }
    if (height > most)
        return false;
    return !known || !mostGross || tare + net <= *mostGross + 1e-6;
}

// Some order of the set's segments the rules allow.
bool SomeOrderAllowed(const std::vector<Segment>& group, std::vector<std::size_t> set) {
    std::sort(set.begin(), set.end());
    do {
        if (RulesAllow(group, set))
            return true;
    } while (std::next_permutation(set.begin(), set.end()));
    return false;
}

// The fewest pallets over every partition of the group.
std::size_t FewestByEnumeration(const std::vector<Segment>& group) {
    const std::size_t n = group.size();
    std::vector<std::size_t> block(n, 0); // restricted growth string
    std::size_t fewest = n;
    while (true) {
        const std::size_t blocks = *std::max_element(block.begin(), block.end()) + 1;
        if (blocks < fewest) {
            bool ok = true;
            for (std::size_t b = 0; b < blocks && ok; ++b) {
                std::vector<std::size_t> set;
                for (std::size_t k = 0; k < n; ++k)
                    if (block[k] == b)
                        set.push_back(k);
                ok = SomeOrderAllowed(group, set);
            }
            if (ok)
                fewest = blocks;
        }
        // The next restricted growth string.
        std::size_t k = n - 1;
        while (k > 0) {
            const std::size_t most = *std::max_element(block.begin(), block.begin() + k);
            if (block[k] <= most) {
                ++block[k];
                break;
            }
            block[k] = 0;
            --k;
        }
        if (k == 0)
            return fewest;
    }
}

// Every segment on exactly one pallet, each pallet allowed by the rules, its figures its own.
void ExpectSound(const std::vector<Segment>& group, const Consolidation& c) {
    std::vector<int> seen(group.size(), 0);
    for (const ConsolidatedPallet& p : c.Pallets) {
        ASSERT_FALSE(p.Segments.empty());
        EXPECT_TRUE(RulesAllow(group, p.Segments));
        std::int64_t height = 0;
        for (const std::size_t k : p.Segments) {
            ASSERT_LT(k, group.size());
            ++seen[k];
            height += group[k].HeightMm;
        }
        EXPECT_EQ(p.HeightMm, height);
    }
    for (std::size_t k = 0; k < group.size(); ++k)
        EXPECT_EQ(seen[k], 1) << "segment " << k;
    EXPECT_LE(c.Pallets.size(), group.size());
    EXPECT_LE(c.LowerBound, c.Pallets.size());
}

struct HandCase {
    const char* Name;
    std::vector<Segment> Group;
    std::size_t Pallets;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.Name;
}

class ByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(ByHand, TakesTheFewestPalletsTheRulesAllow) {
    const HandCase& c = GetParam();
    const Consolidation answer = Consolidate(c.Group);
    ExpectSound(c.Group, answer);
    EXPECT_EQ(answer.Pallets.size(), c.Pallets);
    EXPECT_TRUE(answer.Proven);
}

const HandCase handCases[] = {
    {"AGroupOfOne", {S(1200, 800, 900, Part)}, 1},
    {"ASmallerLayerOnALargerOne", {S(1000, 700, 600, Part), S(1200, 800, 600)}, 1},
    {"LayersNeitherOfWhichCarriesTheOther", {S(1200, 700, 400), S(1100, 800, 400)}, 2},
    {"TwoPartLayersNeverShareAPallet", {S(1200, 800, 300, Part), S(1000, 600, 300, Part)}, 2},
    {"EqualLayersStackWithThePartOneOnTop",
     {S(1200, 800, 300, Part), S(1200, 800, 300), S(1200, 800, 300)},
     1},
    {"TheSmallestHeightLimitOfTheStackHolds",
     {S(1200, 800, 700), S(1100, 700, 700, false, std::nullopt, std::nullopt, 1300)},
     2},
    {"TheHeightsMeetTheLimitExactly", {S(1200, 800, 900), S(1100, 700, 900, Part)}, 1},
    {"TheGrossWeightLimit", {S(1200, 800, 400, false, 300, 600), S(1100, 700, 400, Part, 300)}, 2},
    {"AnUnknownWeightAddsNothingToCheck",
     {S(1200, 800, 400, false, 300, 600), S(1100, 700, 400, Part)},
     1},
    // Three chains of layers, the middle one taking the largest part layer on top.
    {"AChainCoverOfNestedLayers",
     {S(1200, 800, 300), S(1000, 800, 300), S(1200, 600, 300), S(900, 500, 300, Part),
      S(1100, 700, 300, Part), S(800, 800, 300, Part)},
     3},
};

INSTANTIATE_TEST_SUITE_P(Groups, ByHand, ::testing::ValuesIn(handCases),
                         [](const auto& info) { return std::string(info.param.Name); });

std::vector<Segment> RandomGroup(std::mt19937& random, std::size_t n) {
    // Few sizes, so that layers often carry one another, and heights near the limit's halves.
    const std::int64_t lengths[] = {800, 1000, 1100, 1200};
    const std::int64_t widths[] = {600, 700, 800};
    std::vector<Segment> group;
    for (std::size_t k = 0; k < n; ++k) {
        const bool part = random() % 2 == 0;
        const std::optional<double> net =
            random() % 4 == 0 ? std::nullopt : std::optional<double>(100 + random() % 300);
        const std::optional<double> gross =
            random() % 3 == 0 ? std::optional<double>(700 + random() % 500) : std::nullopt;
        group.push_back(S(lengths[random() % 4], widths[random() % 3],
                          150 * static_cast<std::int64_t>(1 + random() % 6), part, net, gross,
                          random() % 5 == 0 ? 1200 : 1800));
    }
    return group;
}

// The search agrees with every partition tried one by one, on random groups of up to eight.
TEST(Consolidate, FindsWhatEnumeratingEveryPartitionFinds) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        const std::vector<Segment> group = RandomGroup(random, 1 + round % 8);
        SCOPED_TRACE("round " + std::to_string(round));
        const Consolidation answer = Consolidate(group);
        ExpectSound(group, answer);
        ASSERT_EQ(answer.Pallets.size(), FewestByEnumeration(group));
        EXPECT_TRUE(answer.Proven);
        EXPECT_EQ(answer.LowerBound, answer.Pallets.size());
    }
}

// Past the exact search, the answer is still sound and its bound a bound: where they meet, a
// group whose best is known by construction (nested full layers under one part layer, all
// within the height) is one pallet, proven.
TEST(Consolidate, LargeGroupsGetASoundAnswerAndATrueBound) {
    std::vector<Segment> nested;
    for (std::int64_t k = 0; k < 20; ++k)
        nested.push_back(S(1200 - 10 * k, 800 - 10 * k, 50, k == 19));
    const Consolidation one = Consolidate(nested);
    ExpectSound(nested, one);
    EXPECT_EQ(one.Pallets.size(), 1u);
    EXPECT_TRUE(one.Proven);
    // Bottom to top: the largest layer first.
    EXPECT_EQ(one.Pallets[0].Segments.front(), 0u);
    EXPECT_EQ(one.Pallets[0].Segments.back(), 19u);

    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        const std::vector<Segment> group = RandomGroup(random, 13 + round % 30);
        SCOPED_TRACE("round " + std::to_string(round));
        const Consolidation answer = Consolidate(group);
        ExpectSound(group, answer);
        EXPECT_GE(answer.LowerBound, 1u);
        EXPECT_EQ(answer.Proven, answer.LowerBound == answer.Pallets.size());
    }
}

TEST(Consolidate, TheSameGroupGivesTheSameAnswer) {
    std::mt19937 random(99);
    const std::vector<Segment> group = RandomGroup(random, 10);
    const Consolidation first = Consolidate(group), second = Consolidate(group);
    ASSERT_EQ(first.Pallets.size(), second.Pallets.size());
    for (std::size_t p = 0; p < first.Pallets.size(); ++p)
        EXPECT_EQ(first.Pallets[p].Segments, second.Pallets[p].Segments);
}

} // namespace
