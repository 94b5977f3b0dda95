/*
 * Checks the Russian plural forms: PluralForm picks one of three forms from a count's last two
 * digits, and CountWith joins the count and its form. The Texts builders must give each count its
 * right form, including the dative after "по", except the result lines, which keep fixed wording.
 */
#include "shell/plural.h"
#include "shell/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// The forms in the order one, few, many.
const PluralForms Bundles{"пачка", "пачки", "пачек"};

// Last two digits 11 to 14 take the many form; otherwise a last digit of 1 takes the one form, 2
// to 4 the few form, and the rest many. E.g. 112 ends in 12 and takes many, while 122 ends in 22
// and takes few. Negative counts follow their digits the same way: -1, -12, -23.
TEST(PluralForm, FollowsTheLastTwoDigits) {
    struct Case {
        std::int64_t Count;
        const char* Text;
    };
    const Case cases[] = {
        {0, "0 пачек"},     {1, "1 пачка"},     {2, "2 пачки"},     {4, "4 пачки"},
        {5, "5 пачек"},     {10, "10 пачек"},   {11, "11 пачек"},   {12, "12 пачек"},
        {14, "14 пачек"},   {15, "15 пачек"},   {20, "20 пачек"},   {21, "21 пачка"},
        {22, "22 пачки"},   {25, "25 пачек"},   {101, "101 пачка"}, {111, "111 пачек"},
        {112, "112 пачек"}, {122, "122 пачки"}, {-1, "-1 пачка"},   {-12, "-12 пачек"},
        {-23, "-23 пачки"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountWith(c.Count, Bundles), c.Text) << c.Count;
}

// The int64 minimum has no positive counterpart, so this checks that both ends of the range still
// get a form, here the many form.
TEST(PluralForm, TheWholeRangeHasAForm) {
    EXPECT_STREQ(PluralForm(std::numeric_limits<std::int64_t>::min(), Bundles), "пачек"); // ..808
    EXPECT_STREQ(PluralForm(std::numeric_limits<std::int64_t>::max(), Bundles), "пачек"); // ..807
}

} // namespace

namespace {

// Each builder must put its counts in agreeing forms: 21 takes the one form and 22 the few form.
// ConsolidatedLayers drops the "сверху" part when nothing is on top, and gives only the part layer
// when there are no full layers.
TEST(PluralForm, AdvisorLinesAgreeWithTheirCounts) {
    const std::pair<std::string, const char*> lines[] = {
        {Texts::Advice::BetterLayer(21, 20),
         "Лучшая схема слоя: 21 пачка (схема двух блоков: 20)."},
        {Texts::Advice::BetterLayer(22, 21),
         "Лучшая схема слоя: 22 пачки (схема двух блоков: 21)."},
        {Texts::Advice::BetterLayerNotProven(21),
         "Оптимальность не доказана: не больше 21 пачки в слое."},
        {Texts::Advice::BetterLayerNotProven(24),
         "Оптимальность не доказана: не больше 24 пачек в слое."},
        {Texts::Advice::BetterLayerTotal(102, 3), "С ней всего в укладке 102 пачки, поддонов: 3."},
        {Texts::Advice::BetterLayerTotal(111, std::nullopt), "С ней всего в укладке 111 пачек."},
        {Texts::Advice::TwoBlocksOptimal(1),
         "Схема двух блоков оптимальна: больше 1 пачки в слое не уложить."},
        {Texts::Advice::NoBetterLayer(1, 2),
         "Лучшей схемы слоя не найдено: 1 пачка, как у схемы двух блоков (не больше 2)."},
        {Texts::Advice::MoreOverhangAlongLength(10, 21),
         "Свес по длине на 10 мм. больше максимального даст 21 пачку в слое."},
        {Texts::Advice::MoreOverhangAlongWidth(5, 3),
         "Свес по ширине на 5 мм. больше максимального даст 3 пачки в слое."},
        {Texts::Sheet::BestBeatsTwoBlocks(22, 21),
         "Лучшая схема: 22 пачки в слое, схема двух блоков: 21."},
        {Texts::Sheet::BestBeatsTwoBlocks(21, 20),
         "Лучшая схема: 21 пачка в слое, схема двух блоков: 20."},
        // The sheet's own lines agree; after "по" one takes the dative.
        {Texts::Sheet::LayersLine(9, 3), "9 слоев по 3 пачки."},
        {Texts::Sheet::LayersLine(2, 2), "2 слоя по 2 пачки."},
        {Texts::Sheet::LayersLine(1, 1), "1 слой по 1 пачке."},
        {Texts::Sheet::LayersLine(21, 21), "21 слой по 21 пачке."},
        {Texts::Sheet::LayersLine(12, 14), "12 слоев по 14 пачек."},
        {Texts::Sheet::TotalLine(21), "Всего в укладке 21 пачка."},
        {Texts::Sheet::TotalLine(24), "Всего в укладке 24 пачки."},
        {Texts::Sheet::LastPalletLine(111), "На последнем поддоне: 111 пачек."},
        {Texts::Labels::ConsolidatedLayers(4, 12, 0), "4 слоя по 12 пачек"},
        {Texts::Labels::ConsolidatedLayers(2, 10, 5), "2 слоя по 10 пачек и 5 пачек сверху"},
        {Texts::Labels::ConsolidatedLayers(1, 4, 1), "1 слой по 4 пачки и 1 пачка сверху"},
        {Texts::Labels::ConsolidatedLayers(0, 10, 3), "3 пачки в неполном слое"},
        // The result lines keep their fixed wording whatever the count.
        {Texts::Result::Total(21), "Всего в укладке 21 пачек."},
        {Texts::Result::Layers(6, 4), "6 слоев по 4 пачек."},
    };
    // Each built line must match its expected text exactly.
    for (const auto& [line, expected] : lines)
        EXPECT_EQ(line, expected);
}

} // namespace
