#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What is wrong with one row of a table a planner gave (an order list, a product import): the
// line of the file it stands on (the sheet's row), the column at fault as the header names it,
// the cell's text as given, and what is wrong, in the planner's words. Front ends keep the
// parts apart to point at the cell; every table, sheet and message words it the same way.
struct RowProblem {
    std::int64_t Line = 0;
    // Empty when the row as a whole is at fault.
    std::string Column;
    // None when the cell's text is not worth repeating (empty, or the column's name says it).
    std::optional<std::string> Text;
    std::string What;

    // "строка 8, столбец Код: 'XX-999': такого изделия нет в каталоге".
    std::string Worded() const;
    bool operator==(const RowProblem&) const = default;
};
