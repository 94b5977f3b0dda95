#include "tables/rowproblem.h"

#include <gtest/gtest.h>

namespace {

// A row's problem reads the same wherever it is shown: the line, then the column and the cell
// when one is to blame, then what is wrong; a cell's control characters never forge a line.
TEST(RowProblem, NamesTheLineTheColumnAndTheCell) {
    const struct {
        RowProblem Problem;
        std::string Worded;
    } cases[] = {
        {{8, "Код", "XX-999", "такого изделия нет в каталоге"},
         "строка 8, столбец Код: 'XX-999': такого изделия нет в каталоге"},
        {{3, "Количество", std::nullopt, "не задано"}, "строка 3, столбец Количество: не задано"},
        {{12, "", std::nullopt, "пачка не помещается на поддон"},
         "строка 12: пачка не помещается на поддон"},
        {{5, "Заказ", "A\n1", "слишком длинный"},
         "строка 5, столбец Заказ: 'A\\x0A1': слишком длинный"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Problem.Worded(), c.Worded);
}

} // namespace
