#include "report/reportcontent.h"

#include "tests/support/calculatetexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::vector<std::string>& Section(const ReportPage& page, const std::string& heading) {
    for (const ReportSection& section : page.Sections)
        if (section.Heading == heading)
            return section.Lines;
    static const std::vector<std::string> none;
    ADD_FAILURE() << "no section " << heading;
    return none;
}

CalculationInputs BoxOrder() {
    CalculationInputs inputs;
    inputs.BoxLength = "400";
    inputs.BoxWidth = "300";
    inputs.BoxHeight = "200";
    inputs.BoxesPerBundle = "10";
    inputs.BoxesInOrder = "1001";
    DeriveBundleFromBox(inputs, '.');
    inputs.Weights.MaxGrossKg = "900";
    inputs.Weights.BundleKg = "3,5";
    inputs.Weights.TareKg = "25";
    return inputs;
}

TEST(ReportContent, InputsNameThePalletItsTareTheLimitAndTheBoxes) {
    const Calculation c = CalculateTexts(BoxOrder(), '.', AdviceWanted::No);
    const ReportPage page = ReportPageFor(c, Alternation::Off, "13.12.2026 10:00");
    const std::vector<std::string>& inputs = Section(page, "Исходные данные");
    EXPECT_TRUE(Holds(inputs, "Поддон по списку: EUR/EPAL")) << ::testing::PrintToString(inputs);
    EXPECT_TRUE(Holds(inputs, "Масса поддона: 25 кг"));
    EXPECT_TRUE(Holds(inputs, "Макс. масса поддона с грузом: 900 кг"));
    EXPECT_TRUE(Holds(inputs, "Ящиков в заказе: 1001"));
    // 58 bundles of 10 boxes a pallet; the order's 1001 boxes leave 421 for the second.
    const std::vector<std::string>& results = Section(page, "Результат");
    EXPECT_TRUE(Holds(results, "Ящиков на поддоне: 580.")) << ::testing::PrintToString(results);
    EXPECT_TRUE(Holds(results, "Ящиков на последнем поддоне: 421."));
    EXPECT_TRUE(Holds(results, "Габариты поддона с грузом: 1200 x 800 x 1948 мм."));
}

// The sheet's result lines agree with their numbers; the window's and stowly-cli's keep their
// fixed words. 400 x 800 x 250 bundles lie 3 a layer in 7 layers: 21 a pallet, 2 on the last of
// an order of 23.
TEST(ReportContent, TheSheetsResultLinesAgreeWithTheirNumbers) {
    CalculationInputs inputs;
    inputs.BundleLength = "400";
    inputs.BundleWidth = "800";
    inputs.BundleHeight = "250";
    inputs.BundlesInOrder = "23";
    const Calculation c = CalculateTexts(inputs, '.', AdviceWanted::No);
    const ReportPage page = ReportPageFor(c, Alternation::Off, "13.12.2026 10:00");
    const std::vector<std::string>& results = Section(page, "Результат");
    for (const char* line :
         {"Всего в укладке 21 пачка.", "7 слоев по 3 пачки.", "На последнем поддоне: 2 пачки."})
        EXPECT_TRUE(Holds(results, line)) << line << "\n" << ::testing::PrintToString(results);
    for (const char* line :
         {"Всего в укладке 21 пачек.", "7 слоев по 3 пачек.", "На последнем поддоне: 2 пачек."})
        EXPECT_TRUE(Holds(c.TextBlock, line)) << line;
}

// 410 x 310 x 100 with 1000 bundles: two blocks lay 90 a pallet on 12 pallets, the best layer
// 108 on 10. Shown with the best layer, every figure of the sheet is the best layer's.
TEST(ReportContent, TheBestLayerShownIsTheLayerEveryFigureDescribes) {
    CalculationInputs inputs;
    inputs.BundleLength = "410";
    inputs.BundleWidth = "310";
    inputs.BundleHeight = "100";
    inputs.BundlesInOrder = "1000";
    inputs.Weights.BundleKg = "10";
    const Calculation twoBlocks = CalculateTexts(inputs, '.', AdviceWanted::Yes);
    ASSERT_TRUE(twoBlocks.Advice && BestLayerHelps(*twoBlocks.Advice));
    const Calculation best = WithBestLayer(twoBlocks);

    EXPECT_EQ(best.Layer, LayerKind::Best);
    EXPECT_EQ(best.Lines.Total, "Всего в укладке 108 пачек.");
    EXPECT_EQ(best.Lines.Layers, "18 слоев по 6 пачек.");
    EXPECT_EQ(best.Lines.Pallets, "Количество поддонов: 10");
    // The picture's text is the one the advice made for the best layer.
    EXPECT_EQ(best.PictureText, twoBlocks.BestPictureText);
    EXPECT_TRUE(Holds(best.WeightLines, "Полный поддон: нетто 1080 кг, брутто 1105 кг"))
        << ::testing::PrintToString(best.WeightLines);

    const ReportPage page = ReportPageFor(best, Alternation::Off, "13.12.2026 10:00");
    EXPECT_EQ(Section(page, "Результат: лучшая схема слоя").front(), best.Lines.Total);
    ASSERT_EQ(page.Plans.size(), 1u);
    EXPECT_EQ(page.Plans[0].Texts.Titles.front(), "План слоя: лучшая схема");

    // The two-block sheet stays the two-block one, with the best plan beside it.
    const ReportPage plain = ReportPageFor(twoBlocks, Alternation::Off, "13.12.2026 10:00");
    EXPECT_EQ(Section(plain, "Результат").front(), "Всего в укладке 90 пачек.");
    EXPECT_EQ(plain.Plans.size(), 2u);
}

TEST(ReportContent, ABestLayerThatDoesNotHelpIsNeverShown) {
    CalculationInputs inputs;
    inputs.BundleLength = "410";
    inputs.BundleWidth = "310";
    inputs.BundleHeight = "100";
    inputs.Weights.BundleKg = "12.5";
    inputs.Weights.MaxGrossKg = "900";
    const Calculation twoBlocks = CalculateTexts(inputs, '.', AdviceWanted::Yes);
    const Calculation shown = WithBestLayer(twoBlocks);
    EXPECT_EQ(shown.Layer, LayerKind::TwoBlocks);
    EXPECT_EQ(shown.Lines.Total, "Всего в укладке 70 пачек.");
}

} // namespace
