/*
 * Words one faulty row: the row number, then the column if it is not empty, the quoted cell text
 * if one is given, and last what is wrong.
 */
#include "shell/texts/rows.h"

#include "shell/texts/window.h"

namespace Texts::Rows {

std::string Problem(std::int64_t line, const std::string& column,
                    const std::optional<std::string>& text, const std::string& what) {
    std::string worded = "строка " + std::to_string(line);
    if (!column.empty())
        worded += ", столбец " + column;
    if (text)
        worded += ": " + Quoted(*text);
    return worded + ": " + what;
}

} // namespace Texts::Rows
