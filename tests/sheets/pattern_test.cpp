/*
 * Checks the bundle-by-bundle pallet patterns built from a calculation. Each load case is written
 * as compact text, turned into inputs, and run through CalculateTexts with advice. PatternOf then
 * lays out either the two-block layer or the best layer. The tests check that the bundle counts
 * per layer match the plan, that each layer stays within the pallet plus the trimmed overhangs,
 * and that no two bundles overlap. Further tests check when PatternOf gives the best layer, which
 * loads it refuses with a CommandFailure, and how StackSegments and ConsolidatedPatternCsv stack
 * segments and write them out as CSV rows.
 */
#include "sheets/pattern.h"

#include "sheets/consolidatedpattern.h"

#include "shell/errorreport.h"
#include "tests/support/calculatetexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// One load written as text, with sizes joined by 'x'. The two weight fields default to empty
// strings, so a case without a weight limit leaves them out.
struct PatternCase {
    const char* name;
    const char *bundle, *pallet, *overhang;
    const char* bundleKg = "";
    const char* maxGrossKg = "";
};

// gtest calls this to print a parameter; printing only the case name keeps failure messages short.
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name;
}

// Splits each "AxBxC" text at 'x' and assigns the parts by position, so every case must give three
// bundle parts and two parts each for pallet and overhang; e.g. "410x300x100" gives "410", "300",
// "100".
CalculationInputs InputsOf(const PatternCase& c) {
    CalculationInputs in;
    const auto split = [](const std::string& text, char mark) {
        std::vector<std::string> parts;
        std::size_t at = 0;
        // Each 'x' found closes one part and moves the start past the mark; the text after the
        // last mark is pushed after the loop, so "0x0" gives "0" and "0", and a text with no mark
        // gives one part.
        for (std::size_t next; (next = text.find(mark, at)) != std::string::npos; at = next + 1)
            parts.push_back(text.substr(at, next - at));
        parts.push_back(text.substr(at));
        return parts;
    };
    const std::vector<std::string> bundle = split(c.bundle, 'x'), pallet = split(c.pallet, 'x'),
                                   overhang = split(c.overhang, 'x');
    in.BundleLength = bundle[0];
    in.BundleWidth = bundle[1];
    in.BundleHeight = bundle[2];
    in.PalletLength = pallet[0];
    in.PalletWidth = pallet[1];
    in.LengthOverhang = overhang[0];
    in.WidthOverhang = overhang[1];
    in.Weights.BundleKg = c.bundleKg;
    in.Weights.MaxGrossKg = c.maxGrossKg;
    return in;
}

// The cases are a plain grid, an overhang the plan trims, a pallet typed turned, overhangs both
// ways, and layers capped by gross weight (10 kg bundles under 400 kg).
const PatternCase Loads[] = {
    {"PlainGrid", "600x400x300", "1200x800", "0x0"},
    {"TrimmedOverhang", "410x300x100", "1200x800", "50x0"},
    {"TurnedPallet", "410x300x100", "800x1200", "0x50"},
    {"OverhangBothWays", "270x130x90", "1200x800", "37x11"},
    {"CutByWeight", "600x400x150", "1200x800", "0x0", "10", "400"},
    // The advisor finds a layer of 6 where two blocks hold 5.
    {"BestBeatsTwoBlocks", "410x310x100", "1200x800", "0x0"},
};

class Pattern : public ::testing::TestWithParam<PatternCase> {
  protected:
    // Reads with '.' as the decimal mark and asks for advice, so the best layer can be checked
    // alongside the two-block one.
    Calculation Run() const { return CalculateTexts(InputsOf(GetParam()), '.', AdviceWanted::Yes); }
};

// The bundles' extent along one side: from the lowest start to the highest end.
struct Extent {
    // Starts at the extreme int64 values so the first Add sets both ends; an extent no bundle was
    // added to keeps low above high.
    std::int64_t low = INT64_MAX, high = INT64_MIN;
    void Add(std::int64_t start, std::int64_t size) {
        low = std::min(low, start);
        high = std::max(high, start + size);
    }
};

// For both layer kinds, the pattern must hold the plan's total, in exactly plan.Layers distinct
// layers of plan.LayerCount bundles each.
TEST_P(Pattern, AsManyBundlesAsThePalletHoldsLayerByLayerWithinThePalletAndTrimmedOverhangs) {
    const Calculation c = Run();
    for (const PatternLayer kind : {PatternLayer::TwoBlock, PatternLayer::Best}) {
        SCOPED_TRACE(kind == PatternLayer::Best ? "best" : "two-block");
        const PalletPattern p = PatternOf(c, kind, Alternation::On);
        // PatternOf may answer a request for the best layer with the two-block layer, so the plan
        // is picked by the layer it actually gave, not by the kind asked.
        const LoadPlan& plan = p.Layer == PatternLayer::Best ? c.Advice->BestPlan : c.Plan;
        EXPECT_EQ(static_cast<std::int64_t>(p.Stack.Bundles.size()), plan.Total);
        // Layer number to bundle count; the map's size is the number of distinct layers.
        std::map<std::int64_t, std::int64_t> perLayer;
        for (const StackedBundle& b : p.Stack.Bundles)
            ++perLayer[b.Layer];
        EXPECT_EQ(static_cast<std::int64_t>(perLayer.size()), plan.Layers);
        for (const auto& [layer, count] : perLayer)
            EXPECT_EQ(count, plan.LayerCount) << "layer " << layer;

        // The pallet in the plan's frame, and the overhangs the plan trimmed to: the load may
        // reach beyond the pallet by no more than those, shared between the two sides.
        ASSERT_EQ(p.Pallet.Length, static_cast<std::int64_t>(c.Plan.PalletLength));
        ASSERT_EQ(p.Pallet.Width, static_cast<std::int64_t>(c.Plan.PalletWidth));
        // Layers are numbered 1 to plan.Layers. The pallet spans 0 to its length and width, so
        // each edge of a layer may sit at most one overhang beyond it.
        for (std::int64_t layer = 1; layer <= plan.Layers; ++layer) {
            Extent x, y;
            for (const StackedBundle& b : p.Stack.Bundles)
                if (b.Layer == layer) {
                    x.Add(b.Rect.X, b.Rect.Length);
                    y.Add(b.Rect.Y, b.Rect.Width);
                }
            EXPECT_LE(x.high - x.low, p.Pallet.Length + plan.LengthOverhang) << layer;
            EXPECT_LE(y.high - y.low, p.Pallet.Width + plan.WidthOverhang) << layer;
            EXPECT_GE(x.low, -plan.LengthOverhang);
            EXPECT_LE(x.high, p.Pallet.Length + plan.LengthOverhang);
            EXPECT_GE(y.low, -plan.WidthOverhang);
            EXPECT_LE(y.high, p.Pallet.Width + plan.WidthOverhang);
        }
    }
}

// The inner loop stops at the first bundle of another layer, so it compares only bundles listed
// next to each other in the same layer. Rectangles overlap only when their spans cross on both
// axes; edges that merely touch, as a.X + a.Length == b.X, do not count.
TEST_P(Pattern, NoTwoBundlesOfALayerOverlap) {
    const Calculation c = Run();
    for (const PatternLayer kind : {PatternLayer::TwoBlock, PatternLayer::Best}) {
        const PalletPattern p = PatternOf(c, kind, Alternation::On);
        const std::vector<StackedBundle>& all = p.Stack.Bundles;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size() && all[j].Layer == all[i].Layer; ++j) {
                const PlanRect &a = all[i].Rect, &b = all[j].Rect;
                const bool overlap = a.X < b.X + b.Length && b.X < a.X + a.Length &&
                                     a.Y < b.Y + b.Width && b.Y < a.Y + a.Width;
                ASSERT_FALSE(overlap) << "layer " << all[i].Layer << ": bundles " << all[i].Index
                                      << " and " << all[j].Index;
            }
    }
}

// One test instance per entry of Loads; PrintTo names the case in failure messages.
INSTANTIATE_TEST_SUITE_P(Loads, Pattern, ::testing::ValuesIn(Loads));

// The 410x310x100 load has a best layer larger than two blocks. Asking for two blocks gives the
// plan's LayerCount, and asking for the best layer gives Advice->Best.Count. Where the best layer
// is no larger, or no advice was worked out, asking for the best layer gives the two-block layer.
TEST(PatternOf, TheBestLayerOnlyWhenAskedAndOnlyWhereItHoldsMore) {
    const Calculation better =
        CalculateTexts(InputsOf({"", "410x310x100", "1200x800", "0x0"}), '.', AdviceWanted::Yes);
    ASSERT_GT(better.Advice->Best.Count, better.Advice->TwoBlockCount);
    EXPECT_EQ(PatternOf(better, PatternLayer::TwoBlock, Alternation::Off).PerLayer,
              better.Plan.LayerCount);
    const PalletPattern best = PatternOf(better, PatternLayer::Best, Alternation::Off);
    EXPECT_EQ(best.Layer, PatternLayer::Best);
    EXPECT_EQ(best.PerLayer, better.Advice->Best.Count);

    // Two blocks already best: the pattern says it is the two-block layer it gives.
    const Calculation same =
        CalculateTexts(InputsOf({"", "600x400x300", "1200x800", "0x0"}), '.', AdviceWanted::Yes);
    EXPECT_EQ(PatternOf(same, PatternLayer::Best, Alternation::Off).Layer, PatternLayer::TwoBlock);
    // No advice worked out: the two-block layer too.
    const Calculation unadvised =
        CalculateTexts(InputsOf({"", "410x310x100", "1200x800", "0x0"}), '.', AdviceWanted::No);
    EXPECT_EQ(PatternOf(unadvised, PatternLayer::Best, Alternation::Off).Layer,
              PatternLayer::TwoBlock);
}

// Each load must make PatternOf throw a CommandFailure whose message holds the expected phrase;
// reaching ADD_FAILURE means nothing was thrown. A bundle that fits nowhere and a count past the
// listing limit are both refused.
TEST(PatternOf, RefusesALoadWithNothingToStackAndOneTooLargeToList) {
    const struct {
        const char* name;
        const char *bundle, *pallet;
        const char* says;
    } refused[] = {
        {"bundle larger than the pallet", "1300x900x100", "1200x800", "не помещается"},
        {"bundle taller than the stack", "600x400x3000", "1200x800", "не помещается"},
        {"a million tiny bundles", "10x10x10", "1200x800", "не больше 200000"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const Calculation c =
            CalculateTexts(InputsOf({"", r.bundle, r.pallet, "0x0"}), '.', AdviceWanted::No);
        try {
            PatternOf(c, PatternLayer::TwoBlock, Alternation::Off);
            ADD_FAILURE() << "no refusal";
        } catch (const CommandFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(r.says), std::string::npos)
                << failure.what();
        }
    }
}

} // namespace

namespace {

// A consolidated pallet bundle by bundle: each segment's full layers, then its part layer of
// the first bundles in placing order, stacked on the segments under it; the CSV names every
// bundle's pallet, layer and order.
TEST(ConsolidatedPattern, StacksTheSegmentsBottomToTop) {
    // Four 600 x 400 bundles, not turned, fill a 1200 x 800 layer; the two 400 x 300 bundles are
    // marked turned, which the CSV writes as rotation 90.
    const std::vector<PlanBundle> wide = {{{0, 0, 600, 400}, false},
                                          {{600, 0, 600, 400}, false},
                                          {{0, 400, 600, 400}, false},
                                          {{600, 400, 600, 400}, false}};
    const std::vector<PlanBundle> narrow = {{{0, 0, 400, 300}, true}, {{400, 0, 400, 300}, true}};
    // Reading from the CSV checks below: each segment gives its bundles, full layers, part-layer
    // count, layer height in mm, line, order and code. The first segment is 2 layers of 150 mm;
    // the second is 1 full layer of 100 mm plus 1 bundle on top.
    const std::vector<PatternSegment> segments = {{wide, 2, 0, 150, 2, "A-1", "L-410"},
                                                  {narrow, 1, 1, 100, 5, "A, 2", ""}};
    const std::vector<SegmentBundle> bundles = StackSegments(segments);
    // Two full layers of 4, one full layer of 2 and a part layer of 1.
    ASSERT_EQ(bundles.size(), 4u + 4u + 2u + 1u);
    EXPECT_EQ(bundles[4].Layer, 2);
    // Bundle 4 is the first of layer 2 and rests on layer 1's 150 mm.
    EXPECT_EQ(bundles[4].BottomMm, 150);
    EXPECT_EQ(bundles[8].Segment, 1u);
    // Layer numbers run on across segments: the narrow segment's first layer is layer 3, resting
    // on 2 x 150 = 300 mm.
    EXPECT_EQ(bundles[8].Layer, 3);
    EXPECT_EQ(bundles[8].BottomMm, 300);
    EXPECT_EQ(bundles[8].HeightMm, 100);
    const SegmentBundle& top = bundles.back();
    EXPECT_EQ(top.Layer, 4);
    EXPECT_EQ(top.Index, 1);
    // 300 mm plus the narrow layer's 100 mm.
    EXPECT_EQ(top.BottomMm, 400);
    EXPECT_EQ(top.Bundle, narrow[0]) << "a part layer starts where the palletiser starts";

    // Pallet number 3. With the centre origin, x and y are bundle centres: the first wide bundle
    // {0, 0, 600, 400} gives 300 and 200, and the turned {0, 0, 400, 300} gives 200 and 150 with
    // rotation 90.
    const std::string csv = ConsolidatedPatternCsv({{3, segments}}, PatternOrigin::Centre);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "pallet,layer,index,line,order,code,x_centre_mm,y_centre_mm,z_mm,length_mm,"
              "width_mm,height_mm,rotation");
    // One header line plus 11 bundle rows, each ending in "\r\n", make 12 newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 12);
    EXPECT_NE(csv.find("\r\n3,1,1,2,A-1,L-410,300,200,0,600,400,150,0\r\n"), std::string::npos)
        << csv;
    // The order "A, 2" is quoted because it holds a comma; the empty code leaves an empty field.
    EXPECT_NE(csv.find("\r\n3,4,1,5,\"A, 2\",,200,150,400,400,300,100,90\r\n"), std::string::npos)
        << csv;
}

} // namespace
