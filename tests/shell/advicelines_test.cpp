/*
 * Checks the advisor's text lines for each kind of layer advice. Made fills a LayerAdvice for 10
 * layers, so the best plan's total is the best count times 10 and the gain is the difference times
 * 10. Each case passes AdviceLines the two-block total recovered as BestPlan.Total minus
 * TotalGain, plus an optional order size, and compares the exact lines it returns.
 */
#include "shell/advice.h"

#include <gtest/gtest.h>

namespace {

// E.g. Made(7, 8, 8, true) gives BestPlan.Total 80 and TotalGain 10, so the two-block total passed
// on is 70. The bound becomes Best.UpperBound, which the lines quote when optimality is not
// proven.
LayerAdvice Made(std::int64_t twoBlock, std::int64_t best, std::int64_t bound, bool optimal) {
    LayerAdvice advice;
    advice.Available = true;
    advice.TwoBlockCount = twoBlock;
    advice.Best.Count = best;
    advice.Best.UpperBound = bound;
    advice.Best.Optimal = optimal;
    advice.Layers = 10;
    advice.BestPlan.Total = best * 10;
    advice.TotalGain = (best - twoBlock) * 10;
    return advice;
}

struct LinesCase {
    LayerAdvice advice;
    std::optional<std::int64_t> bundles;
    std::vector<std::string> lines;
};

TEST(AdviceLines, SayHowTheBestLayerComparesWithTwoBlocks) {
    // The best count only matches two blocks, so the lines say no better layer was found and that
    // the search limit ran out.
    LayerAdvice timedOut = Made(7, 7, 9, false);
    timedOut.Best.TimedOut = true;
    LayerAdvice clockStopped = Made(7, 8, 9, false);
    clockStopped.Best.TimedOut = clockStopped.Best.ClockStopped = true;
    clockStopped.Overhang.Incomplete = clockStopped.Overhang.ClockStopped = true;
    LayerAdvice overhangs = Made(4, 4, 4, true);
    overhangs.Overhang.AlongLength = OverhangStep{12, 5};
    overhangs.Overhang.AlongWidth = OverhangStep{3, 6};
    overhangs.Overhang.Incomplete = true;
    // Under a weight limit 6 a layer in 11 layers give 66 where 5 in 14 give 70.
    LayerAdvice cutByWeight = Made(5, 6, 6, true);
    cutByWeight.BestPlan.Total = 66;
    // A negative gain: the two-block total passed on is 66 - (-4) = 70, larger than the best
    // layer's 66.
    cutByWeight.TotalGain = 66 - 70;
    // Only the case given an order of 95 bundles names pallets in its total line: 95 bundles at 80
    // a pallet need 2. The weight-cut case has an order too, but gives only the line saying the
    // best layer loses.
    const LinesCase cases[] = {
        {Made(7, 8, 8, true),
         95,
         {"Лучшая схема слоя: 8 пачек (схема двух блоков: 7).",
          "Больше пачек в слое не уложить: схема оптимальна.",
          "С ней всего в укладке 80 пачек, поддонов: 2."}},
        {Made(7, 8, 9, false),
         std::nullopt,
         {"Лучшая схема слоя: 8 пачек (схема двух блоков: 7).",
          "Оптимальность не доказана: не больше 9 пачек в слое.",
          "С ней всего в укладке 80 пачек."}},
        {Made(7, 7, 7, true),
         std::nullopt,
         {"Схема двух блоков оптимальна: больше 7 пачек в слое не уложить."}},
        {timedOut,
         std::nullopt,
         {"Лучшей схемы слоя не найдено: 7 пачек, как у схемы двух блоков (не больше 9).",
          "Поиск схемы остановлен: исчерпан лимит перебора."}},
        {clockStopped,
         std::nullopt,
         {"Лучшая схема слоя: 8 пачек (схема двух блоков: 7).",
          "Оптимальность не доказана: не больше 9 пачек в слое.", "С ней всего в укладке 80 пачек.",
          "Поиск схемы остановлен по времени.",
          "Совет по свесам неполный: поиск остановлен по времени."}},
        {overhangs,
         std::nullopt,
         {"Схема двух блоков оптимальна: больше 4 пачек в слое не уложить.",
          "Свес по длине на 12 мм. больше максимального даст 5 пачек в слое.",
          "Свес по ширине на 3 мм. больше максимального даст 6 пачек в слое.",
          "Совет по свесам неполный: поиск остановлен."}},
        {cutByWeight,
         1000,
         {"Схема слоя на 6 пачек (схема двух блоков: 5) не даст больше пачек на поддоне: из-за "
          "предельной массы с ней в укладке 66 пачек, со схемой двух блоков 70."}},
        {Made(0, 0, 0, true),
         std::nullopt,
         {"Пачка не помещается на поддон ни в одной схеме слоя."}},
    };
    // The second argument recovers the two-block total from the advice, as traced at Made.
    for (const LinesCase& c : cases)
        EXPECT_EQ(AdviceLines(c.advice, c.advice.BestPlan.Total - c.advice.TotalGain, c.bundles),
                  c.lines);
}

// Unlike Made, nothing is set here, and the only line asks for bundle sizes in whole millimetres.
TEST(AdviceLines, SizesTheAdvisorCannotTakeGetOneLine) {
    EXPECT_EQ(AdviceLines(LayerAdvice{}, 0, std::nullopt),
              std::vector<std::string>{
                  "Совет по схеме слоя: размеры пачки должны быть целыми миллиметрами."});
}

} // namespace
