#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A row of a table the planner gave, and what is wrong with it: the same words in the window,
// the page, every table and sheet, and stowly-cli.
namespace Texts::Rows {

// "строка 8, столбец Код: 'XX-999': такого изделия нет в каталоге"; without a column the row
// as a whole is at fault ("строка 8: …"), without a text the cell is not repeated.
std::string Problem(std::int64_t line, const std::string& column,
                    const std::optional<std::string>& text, const std::string& what);

} // namespace Texts::Rows
