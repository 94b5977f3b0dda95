#include "shell/calculation.h"
#include "shell/fieldnumbers.h"
#include "shell/resultpicture.h"

#include "tests/support/calculatetexts.h"
#include "tests/support/recordingcanvas.h"

#include <gtest/gtest.h>

namespace {

// 600 x 400 x 150 on the default pallet: 4 a layer in 12 layers, 48 bundles, 1000 in the order.
CalculationInputs Inputs(WeightFields weights, const char* maxHeight = "2000") {
    CalculationInputs inputs;
    inputs.BundleLength = "600";
    inputs.BundleWidth = "400";
    inputs.BundleHeight = "150";
    inputs.BundlesInOrder = "1000";
    inputs.MaxHeight = maxHeight;
    inputs.Weights = std::move(weights);
    return inputs;
}

std::vector<CanvasOp> Picture(const Calculation& result) {
    RecordingCanvas canvas;
    DrawResultPicture(canvas, clSilver, result.Plan, result.Request.Load, ResultPictureWidth,
                      ResultPictureHeight, result.PictureText);
    return canvas.ops;
}

std::vector<CanvasOp> BestPicture(const Calculation& result) {
    RecordingCanvas canvas;
    DrawBestLayerPicture(canvas, clSilver, *result.Advice, ResultPictureWidth, ResultPictureHeight,
                         result.BestPictureText);
    return canvas.ops;
}

TEST(CalculateWeights, WithoutAMaximumEveryFigureStaysAsItWas) {
    const Calculation plain = CalculateTexts(Inputs({}), '.', AdviceWanted::Yes);
    const Calculation weighed = CalculateTexts(Inputs({"", "10", "", ""}), '.', AdviceWanted::Yes);
    EXPECT_EQ(weighed.Plan.Total, plain.Plan.Total);
    EXPECT_EQ(weighed.Plan.Layers, plain.Plan.Layers);
    EXPECT_EQ(weighed.TextBlock, plain.TextBlock);
    EXPECT_EQ(weighed.AdviceLines, plain.AdviceLines);
    EXPECT_EQ(Picture(weighed), Picture(plain));
    EXPECT_TRUE(plain.WeightLines.empty());
    EXPECT_EQ(weighed.WeightLines.size(), 4u);
    // A maximum the full pallet stays within changes nothing either.
    const Calculation within =
        CalculateTexts(Inputs({"", "10", "", "505"}), '.', AdviceWanted::Yes);
    EXPECT_EQ(within.TextBlock, plain.TextBlock);
    EXPECT_EQ(Picture(within), Picture(plain));
    EXPECT_FALSE(within.Weights.LayersCut);
}

TEST(CalculateWeights, MaximumGrossCutsLayersAndEveryOutputFollows) {
    // 10 kg bundles under 400 kg with the pallet's 25: 9 layers instead of 12.
    const Calculation cut = CalculateTexts(Inputs({"", "10", "", "400"}), '.', AdviceWanted::Yes);
    EXPECT_TRUE(cut.Weights.LayersCut);
    EXPECT_EQ(cut.Lines.Total, "Всего в укладке 36 пачек.");
    EXPECT_EQ(cut.Lines.Layers, "9 слоев по 4 пачек.");
    EXPECT_EQ(*cut.Lines.Pallets, "Количество поддонов: 28");
    EXPECT_EQ(cut.TextBlock[5], "Высота паллет: 1500 мм.");
    EXPECT_EQ(cut.TextBlock[7], "На последнем поддоне: 28 пачек.");
    EXPECT_EQ(cut.WeightLines[1], "Слоев меньше из-за массы: не более 400 кг на поддон");

    // The picture is the one of the same load stacked 9 high: three layers of 150 mm fewer,
    // the room above the top layer the same.
    const Calculation lower = CalculateTexts(Inputs({}, "1550"), '.', AdviceWanted::Yes);
    ASSERT_EQ(lower.Plan.Layers, 9);
    EXPECT_EQ(Picture(cut), Picture(lower));

    // The advisor's best layer answers to the same limit.
    ASSERT_TRUE(cut.Advice);
    EXPECT_LE(25 + cut.Advice->BestPlan.Total * 10, 400);
    EXPECT_EQ(cut.Advice->BestPlan.Layers, cut.Advice->Layers);
    EXPECT_EQ(BestPicture(cut), BestPicture(lower));
}

TEST(CalculateWeights, BoxWeightNeedsTheBoxesPerBundle) {
    CalculationInputs inputs = Inputs({"350", "", "", ""});
    Calculation result = CalculateTexts(inputs, '.', AdviceWanted::No);
    EXPECT_EQ(result.WeightLines,
              std::vector<std::string>{"Масса пачки не определена: укажите количество в пачке"});
    inputs.BoxesPerBundle = "10";
    result = CalculateTexts(inputs, '.', AdviceWanted::No);
    EXPECT_EQ(result.WeightLines.front(), "Масса пачки: 3.5 кг");
    // The boxes per bundle are read only when the box weight needs them.
    inputs.BoxesPerBundle = "x";
    const RequestRead read = ReadRequest(inputs, '.');
    ASSERT_TRUE(std::holds_alternative<InputError>(read));
    EXPECT_EQ(std::get<InputError>(read).Field, InputField::BoxesPerBundle);
    EXPECT_EQ(std::get<InputError>(read).Message, "'x' is not a valid integer value");
    // With the bundle's own weight the box count is never read.
    inputs.Weights = {"", "4", "", ""};
    EXPECT_EQ(CalculateTexts(inputs, '.', AdviceWanted::No).WeightLines.front(),
              "Масса пачки: 4 кг");
}

TEST(CalculateWeights, ABadWeightIsReportedBeforeABadOrder) {
    CalculationInputs inputs = Inputs({"", "-10", "", ""});
    inputs.BundlesInOrder = "many";
    RequestRead read = ReadRequest(inputs, '.');
    ASSERT_TRUE(std::holds_alternative<InputError>(read));
    EXPECT_EQ(std::get<InputError>(read).Field, InputField::BundleKg);
    inputs.Weights.BundleKg = "10";
    read = ReadRequest(inputs, '.');
    ASSERT_TRUE(std::holds_alternative<InputError>(read));
    EXPECT_EQ(std::get<InputError>(read).Field, InputField::BundlesInOrder);
}

} // namespace

// The advice judged by what a layer gives a pallet under every limit: 410 x 310 x 100 lays 5 a
// layer in two blocks and 6 in the best layer, 18 layers high on the default pallet.
struct WeighedAdviceCase {
    const char* name;
    const char* maxHeight;
    WeightFields weights;
    std::int64_t twoBlockTotal, bestTotal;
    bool helps;
};

const WeighedAdviceCase weighedAdvice[] = {
    {"unlimited", "2000", {}, 90, 108, true},
    {"height_limited", "1150", {}, 50, 60, true},
    {"weight_limit_that_still_allows_both", "2000", {"", "12.5", "", "1500"}, 90, 108, true},
    // 875 kg of bundles are 70: 14 layers of 5, but only 11 of 6.
    {"weight_limited", "2000", {"", "12.5", "", "900"}, 70, 66, false},
};

class WeighedAdvice : public ::testing::TestWithParam<WeighedAdviceCase> {};

TEST_P(WeighedAdvice, RecommendsOnlyALayerThatGivesMoreAPallet) {
    const WeighedAdviceCase& c = GetParam();
    CalculationInputs inputs = Inputs(c.weights, c.maxHeight);
    inputs.BundleLength = "410";
    inputs.BundleWidth = "310";
    inputs.BundleHeight = "100";
    const Calculation result = CalculateTexts(inputs, '.', AdviceWanted::Yes);
    ASSERT_TRUE(result.Advice);
    EXPECT_EQ(result.Plan.Total, c.twoBlockTotal);
    EXPECT_EQ(result.Advice->BestPlan.Total, c.bestTotal);
    EXPECT_EQ(BestLayerHelps(*result.Advice), c.helps);
    const std::string first = result.AdviceLines.front();
    if (c.helps) {
        EXPECT_EQ(first, "Лучшая схема слоя: 6 пачек (схема двух блоков: 5).");
    } else {
        for (const std::string& line : result.AdviceLines)
            EXPECT_EQ(line.find("С ней всего"), std::string::npos) << line;
        EXPECT_NE(first.find("не даст больше пачек на поддоне"), std::string::npos) << first;
        EXPECT_NE(first.find("66"), std::string::npos) << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WeighedAdvice, ::testing::ValuesIn(weighedAdvice),
                         [](const auto& info) { return std::string(info.param.name); });
