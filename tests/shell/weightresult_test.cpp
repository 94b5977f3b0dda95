/*
 * Tests the weight step of a load calculation against one fixed pallet plan. The weight texts are
 * read, the plan is weighed and, when there is an order, the order is weighed; the result's lines
 * are then compared with the expected text. Weigh joins reading and weighing into one variant
 * holding either the result or an error report, so a test sees input faults and thrown failures
 * alike as one string. The plan is passed by reference and checked after weighing, because a mass
 * limit can lower its layers and total.
 */
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/weightfields.h"
#include "shell/weightresult.h"

#include "tests/support/casename.h"
#include "tests/support/loadrequests.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Tare defaults to 25 kg, so most cases set only the box and bundle texts.
WeightFields Fields(std::string box, std::string bundle, std::string tare = "25",
                    std::string max = "") {
    return {std::move(box), std::move(bundle), std::move(tare), std::move(max)};
}

// The weight step as the calculation takes it: the texts read, then the plan weighed; or the
// error report of whatever ends it.
std::variant<WeightResult, std::string> Weigh(LoadPlan& plan, const WeightFields& fields,
                                              std::optional<std::int64_t> perBundle,
                                              char separator) {
    const auto read = ReadWeights(fields, perBundle, separator);
    // A field that does not read ends the step here with its report, and the plan is never
    // weighed.
    if (const auto* error = std::get_if<InputError>(&read))
        return FailureOf(*error).Report;
    // Failures thrown while weighing are turned into a report as well, so every way the step can
    // end reaches the caller as one string.
    try {
        return WeighPlan(plan, std::get<WeightInputs>(read));
    } catch (const std::exception& failure) {
        return ErrorReportFor(failure);
    }
}

// 600 x 400 x 150 on 1200 x 800, 2000 mm with the pallet: 4 a layer in 12 layers, 48 bundles.
LoadPlan Plan() {
    return PlanLoad(BundleRequest(600, 400, 150));
}

// One row of the success table: the inputs, the layers and total the plan must have after
// weighing, and the lines expected in order. The order counts bundles: 100 bundles at 3.5 kg give
// the 350 kg net of the order case.
struct LinesCase {
    const char* name;
    WeightFields fields;
    std::optional<std::int64_t> perBundle, order;
    char separator;
    std::int64_t layers, total;
    std::vector<std::string> lines;
};

// Worked figures for the limit case: a 10 kg bundle with 25 kg tare under a 400 kg limit gives
// (400 − 25) / 10 = 37 bundles. That is cut to 9 whole layers of 4, or 36 bundles. 1000 bundles
// then fill 27 pallets and put 28 on the last (280 kg net), and the 28 tares add 700 kg to the
// 10000.
const LinesCase linesCases[] = {
    {"no weights", Fields("", ""), 10, 1000, '.', 12, 48, {}},
    {"tare alone weighs nothing", Fields("", "", "30", "400"), 10, 1000, '.', 12, 48, {}},
    {"box weight without boxes per bundle",
     Fields("350", ""),
     std::nullopt,
     1000,
     '.',
     12,
     48,
     {"Масса пачки не определена: укажите количество в пачке"}},
    {"box to bundle to pallet to order",
     Fields("350", ""),
     10,
     100,
     '.',
     12,
     48,
     {"Масса пачки: 3.5 кг", "Полный поддон: нетто 168 кг, брутто 193 кг",
      "Последний поддон: нетто 14 кг, брутто 39 кг", "Весь заказ: нетто 350 кг, брутто 425 кг"}},
    {"bundle weight, no order, comma",
     Fields("", "12,25", "9,5"),
     std::nullopt,
     std::nullopt,
     ',',
     12,
     48,
     {"Масса пачки: 12,25 кг", "Полный поддон: нетто 588 кг, брутто 597,5 кг"}},
    {"a point is read in a comma locale too",
     Fields("", "12.25", "9.5"),
     std::nullopt,
     std::nullopt,
     ',',
     12,
     48,
     {"Масса пачки: 12,25 кг", "Полный поддон: нетто 588 кг, брутто 597,5 кг"}},
    {"limit above the full pallet cuts nothing",
     Fields("", "10", "25", "505"),
     std::nullopt,
     1000,
     '.',
     12,
     48,
     {"Масса пачки: 10 кг", "Полный поддон: нетто 480 кг, брутто 505 кг",
      "Последний поддон: нетто 400 кг, брутто 425 кг",
      "Весь заказ: нетто 10000 кг, брутто 10525 кг"}},
    {"limit cuts layers and every figure follows",
     Fields("", "10", "25", "400"),
     std::nullopt,
     1000,
     '.',
     9,
     36,
     {"Масса пачки: 10 кг", "Слоев меньше из-за массы: не более 400 кг на поддон",
      "Полный поддон: нетто 360 кг, брутто 385 кг", "Последний поддон: нетто 280 кг, брутто 305 кг",
      "Весь заказ: нетто 10000 кг, брутто 10700 кг"}},
    {"grams rounded for the bundle, tenths for pallets",
     Fields("33.3333", ""),
     7,
     std::nullopt,
     '.',
     12,
     48,
     {"Масса пачки: 0.233 кг", "Полный поддон: нетто 11.2 кг, брутто 36.2 кг"}},
};

class WeightLinesTable : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WeightLinesTable, PlanFiguresAndLines) {
    const LinesCase& c = GetParam();
    LoadPlan plan = Plan();
    auto weighed = Weigh(plan, c.fields, c.perBundle, c.separator);
    ASSERT_TRUE(std::holds_alternative<WeightResult>(weighed)) << std::get<std::string>(weighed);
    WeightResult& result = std::get<WeightResult>(weighed);
    // WeighOrder runs after weighing on the same plan, because the last pallet and the order
    // totals follow the possibly cut total.
    WeighOrder(result, plan, c.order);
    EXPECT_EQ(plan.Layers, c.layers);
    EXPECT_EQ(plan.Total, c.total);
    // LayersCut is expected only when the limit lowered the layers, while LayersBeforeCut keeps
    // the plan's 12 in every case.
    EXPECT_EQ(result.LayersCut, c.layers != 12);
    EXPECT_EQ(result.LayersBeforeCut, 12);
    EXPECT_EQ(WeightLines(result, c.separator), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeightLinesTable, ::testing::ValuesIn(linesCases), NamedCase());

struct BadWeightCase {
    const char* name;
    WeightFields fields;
    std::string message;
};

// The tare is checked even when no weight is given, and when both box and bundle are bad only the
// box is named. The last case reads fine and fails on the sum: 390 kg plus 25 kg tare is 415 kg,
// over the 400 kg limit.
const BadWeightCase badWeightCases[] = {
    {"negative box", Fields("-5", ""), "Масса ящика, г: «-5» — нужно число не меньше 0."},
    {"letters in bundle", Fields("", "abc"), "Масса пачки, кг: «abc» — нужно число не меньше 0."},
    {"negative tare", Fields("", "5", "-1"), "Масса поддона, кг: «-1» — нужно число не меньше 0."},
    {"bad tare without weights", Fields("", "", "x"),
     "Масса поддона, кг: «x» — нужно число не меньше 0."},
    {"zero limit", Fields("", "5", "25", "0"),
     "Макс. масса поддона с грузом, кг: «0» — нужно число больше 0."},
    {"infinite limit", Fields("", "5", "25", "1e999"),
     "Макс. масса поддона с грузом, кг: «1e999» — нужно число больше 0."},
    {"first bad field wins", Fields("x", "y"), "Масса ящика, г: «x» — нужно число не меньше 0."},
    {"one bundle over the limit", Fields("", "390", "25", "400"),
     "Поддон с одной пачкой весит 415 кг: больше допустимых 400 кг на поддон."},
};

class BadWeights : public ::testing::TestWithParam<BadWeightCase> {};

// Every case reads with 10 boxes to a bundle and a point separator, so only the fields decide the
// outcome.
TEST_P(BadWeights, EndTheCalculationNamingTheField) {
    const BadWeightCase& c = GetParam();
    LoadPlan plan = Plan();
    const auto weighed = Weigh(plan, c.fields, 10, '.');
    ASSERT_TRUE(std::holds_alternative<std::string>(weighed)) << "no error";
    EXPECT_EQ(std::get<std::string>(weighed), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadWeights, ::testing::ValuesIn(badWeightCases), NamedCase());

} // namespace
